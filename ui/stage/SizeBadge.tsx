import { useLayoutEffect, useRef, type RefObject } from 'react';
import type { Rect } from '../core/document/rect';
import { badgePlacement, type sizeBadgeLabel } from './sizeBadge';
import styles from './SizeBadge.module.css';

interface SizeBadgeProps {
  /** The labelled rectangle in cells. */
  rect: Rect;
  label: ReturnType<typeof sizeBadgeLabel>;
  pixelSize: number;
  scrollHostRef: RefObject<HTMLElement | null>;
}

/**
 * The small label that follows a selection drag or floating pixels with their size and how far
 * they moved. It lies in the artboard and places itself where the scroll area shows it.
 */
export function SizeBadge({ rect, label, pixelSize, scrollHostRef }: SizeBadgeProps) {
  const ref = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const badge = ref.current;
    const artboard = badge?.parentElement;
    if (!badge || !artboard) return;
    const frame = artboard.getBoundingClientRect();
    const anchor = {
      left: frame.left + rect.x * pixelSize,
      top: frame.top + rect.y * pixelSize,
      right: frame.left + (rect.x + rect.w) * pixelSize,
      bottom: frame.top + (rect.y + rect.h) * pixelSize,
    };
    const host = scrollHostRef.current?.getBoundingClientRect() ?? null;
    const place = badgePlacement(anchor, { width: badge.offsetWidth, height: badge.offsetHeight }, host);
    badge.style.left = `${place.left - frame.left}px`;
    badge.style.top = `${place.top - frame.top}px`;
  });
  return (
    <div ref={ref} className={styles.badge} data-size-badge="">
      <span>{label.size}</span>
      {label.offset !== null && <span data-badge-offset="">{label.offset}</span>}
    </div>
  );
}
