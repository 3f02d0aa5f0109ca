import { useEffect, useRef, type RefObject } from 'react';
import { useEscapeLayer } from '../chrome/useEscapeLayer';
import { useOutsidePress } from '../chrome/useOutsidePress';

export interface DismissOptions {
  /** Also close when the window is resized or loses the focus. */
  onWindowChange?: boolean;
}

/**
 * Closes a floating box on a press outside it (which does nothing else) and
 * on Escape (taken before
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
  useOutsidePress([boxRef], () => latest.current('outside'));
  useEffect(() => {
    const changed = () => latest.current('outside');
    if (onWindowChange) {
      window.addEventListener('resize', changed);
      window.addEventListener('blur', changed);
    }
    return () => {
      window.removeEventListener('resize', changed);
      window.removeEventListener('blur', changed);
    };
  }, [boxRef, onWindowChange]);
}
