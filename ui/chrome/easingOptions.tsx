import type { Easing } from '../core/document/tweenSpan';
import { ease } from '../core/raster/easing';

/** The easing curves the user picks from, each with the name it is shown by, in menu order. */
export const easingOptions: readonly {
  easing: Easing;
  key: 'timeline.easingLinear' | 'timeline.easingIn' | 'timeline.easingOut' | 'timeline.easingInOut';
}[] = [
  { easing: 'linear', key: 'timeline.easingLinear' },
  { easing: 'easeIn', key: 'timeline.easingIn' },
  { easing: 'easeOut', key: 'timeline.easingOut' },
  { easing: 'easeInOut', key: 'timeline.easingInOut' },
];

const curveSamples = 12;

/** A small drawing of the curve: progress rising from the lower left to the upper right as time passes. */
export function EasingCurveIcon({ easing, size = 16 }: { easing: Easing; size?: number }) {
  const inset = 2;
  const span = 16 - inset * 2;
  const points = Array.from({ length: curveSamples + 1 }, (_, step) => {
    const t = step / curveSamples;
    return `${(inset + t * span).toFixed(2)},${(16 - inset - ease(t, easing) * span).toFixed(2)}`;
  }).join(' ');
  return (
    <svg width={size} height={size} viewBox="0 0 16 16" aria-hidden="true" focusable="false">
      <polyline points={points} fill="none" stroke="currentColor" strokeWidth={1.5} strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}
