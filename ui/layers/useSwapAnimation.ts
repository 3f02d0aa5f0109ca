import { useLayoutEffect, useRef, type RefObject } from 'react';
import { isReorder, swapTranslations } from './swapOrder';

const reducedMotionQuery = '(prefers-reduced-motion: reduce)';

function swapDuration(element: Element): number {
  const value = Number.parseFloat(getComputedStyle(element).getPropertyValue('--swap-ms'));
  return Number.isFinite(value) ? value : 140;
}

function swapEasing(element: Element): string {
  return getComputedStyle(element).getPropertyValue('--ease').trim() || 'ease-out';
}

/**
 * Rows of a list slide to their new places when the order changes (the key is the ids joined
 * by ","). Runs after every layout, before paint; a second reorder within one duration snaps.
 */
export function useSwapAnimation(
  containerRef: RefObject<HTMLElement | null>,
  attribute: string,
  orderKey: string,
  enabled: boolean,
): void {
  const previousOrder = useRef<string[] | null>(null);
  const lastChangeAt = useRef(Number.NEGATIVE_INFINITY);
  const running = useRef<Animation[]>([]);

  useLayoutEffect(() => {
    const next = orderKey === '' ? [] : orderKey.split(',');
    const previous = previousOrder.current;
    previousOrder.current = next;
    const container = containerRef.current;
    if (!container || !enabled || !previous || !isReorder(previous, next)) return;
    for (const animation of running.current) animation.cancel();
    running.current = [];
    const duration = swapDuration(container);
    const now = performance.now();
    const tooSoon = now - lastChangeAt.current < duration;
    lastChangeAt.current = now;
    if (tooSoon || duration <= 0 || window.matchMedia(reducedMotionQuery).matches) return;
    const elements = new Map<string, HTMLElement>();
    for (const element of container.querySelectorAll<HTMLElement>(`[${attribute}]`)) {
      elements.set(element.getAttribute(attribute) ?? '', element);
    }
    const oldShown = previous.filter((id) => elements.has(id));
    const newShown = next.filter((id) => elements.has(id));
    if (!isReorder(oldShown, newShown)) return;
    const offsets = new Map(newShown.map((id) => [id, elements.get(id)?.offsetTop ?? 0] as const));
    const easing = swapEasing(container);
    for (const [id, travel] of swapTranslations(oldShown, newShown, offsets)) {
      const element = elements.get(id);
      if (!element) continue;
      running.current.push(
        element.animate([{ transform: `translateY(${travel}px)` }, { transform: 'none' }], { duration, easing }),
      );
    }
  });
}
