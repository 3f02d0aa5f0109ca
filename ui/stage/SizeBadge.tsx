import { useLayoutEffect, useRef, type RefObject } from 'react';
import type { Rect } from '../core/document/rect';
import { badgePlacement, type sizeBadgeLabel } from './sizeBadge';
import styles from './SizeBadge.module.css';

/** What the badge labels, in cells, and its text. */
export interface SizeBadgeTarget {
  rect: Rect;
  label: ReturnType<typeof sizeBadgeLabel>;
  /** It labels floating pixels: when they go (written down, or put back by undo) it goes at once. */
  floating: boolean;
}

interface SizeBadgeProps {
  /** The labelled rectangle and its text; null once there is nothing to label, and the badge fades. */
  target: SizeBadgeTarget | null;
  pixelSize: number;
  scrollHostRef: RefObject<HTMLElement | null>;
}

/**
 * The small label that follows a selection drag or floating pixels with their size and how far
 * they moved. It lies in the artboard and places itself where the scroll area shows it; when a
 * selection drag ends it keeps its last text and place while it fades out, and when the floating
 * pixels go it goes with them.
 */
export function SizeBadge({ target, pixelSize, scrollHostRef }: SizeBadgeProps) {
  const ref = useRef<HTMLDivElement>(null);
  const labelledFloating = useRef(false);
  useLayoutEffect(() => {
    const badge = ref.current;
    const artboard = badge?.parentElement;
    if (!badge || !artboard) return;
    if (!target) {
      if (labelledFloating.current && badge.dataset.shown !== undefined) badge.dataset.gone = '';
      delete badge.dataset.shown;
      return;
    }
    labelledFloating.current = target.floating;
    delete badge.dataset.gone;
    const { rect, label } = target;
    // Written directly, so that the fading badge keeps the last text it showed.
    badge.children[0].textContent = label.size;
    badge.children[1].textContent = label.offset ?? '';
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
    badge.dataset.shown = '';
  });
  return (
    <div ref={ref} className={styles.badge} data-size-badge="" aria-hidden="true">
      <span />
      <span data-badge-offset="" />
    </div>
  );
}
