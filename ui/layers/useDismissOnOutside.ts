import { useEffect, useRef, type RefObject } from 'react';
import { useEscapeLayer } from '../chrome/useEscapeLayer';

export interface DismissOptions {
  /** Also close when the window is resized or loses the focus. */
  onWindowChange?: boolean;
}

/**
 * Closes a floating box on a press outside it and on Escape (taken before
 * any other key handling); optionally also when the window is resized or
 * loses the focus, since the box would then stand in the wrong place.
 */
export function useDismissOnOutside(
  boxRef: RefObject<HTMLElement | null>,
  onDismiss: (reason: 'escape' | 'outside') => void,
  { onWindowChange = true }: DismissOptions = {},
): void {
  const latest = useRef(onDismiss);
  useEffect(() => {
    latest.current = onDismiss;
  });
  useEscapeLayer(() => latest.current('escape'));
  useEffect(() => {
    const pressed = (event: PointerEvent) => {
      if (event.target instanceof Node && boxRef.current?.contains(event.target)) return;
      latest.current('outside');
    };
    const changed = () => latest.current('outside');
    window.addEventListener('pointerdown', pressed, true);
    if (onWindowChange) {
      window.addEventListener('resize', changed);
      window.addEventListener('blur', changed);
    }
    return () => {
      window.removeEventListener('pointerdown', pressed, true);
      window.removeEventListener('resize', changed);
      window.removeEventListener('blur', changed);
    };
  }, [boxRef, onWindowChange]);
}
