import type { Easing } from '../document/tweenSpan';

/** The easing curves of tweens and placement paths, in menu order. */
export const easings: readonly Easing[] = ['linear', 'easeIn', 'easeOut', 'easeInOut'];

/**
 * The eased progress of t in 0..1: quadratic in, out or both. The ops refuse
 * other names, but a record read from a file may still carry one; it eases
 * linearly rather than turning every position into NaN.
 */
export function ease(t: number, easing: Easing): number {
  switch (easing) {
    case 'easeIn':
      return t * t;
    case 'easeOut':
      return 1 - (1 - t) * (1 - t);
    case 'easeInOut':
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default:
      return t;
  }
}
