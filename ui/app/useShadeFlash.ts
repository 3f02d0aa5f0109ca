import { useCallback, useEffect, useRef, useState } from 'react';
import type { ShadeFlash, ShadeSide } from '../editor/feedbackNotices';

/** How long the tool options bar flashes the shade direction. */
export const shadeFlashMs = 1_500;

/** The shade flash of the tool options bar: raised after a stroke stuck at a ramp's end, gone 1.5 s later. */
export function useShadeFlash(): [ShadeFlash | null, (side: ShadeSide | null) => void] {
  const [flash, setFlash] = useState<ShadeFlash | null>(null);
  const nonce = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const show = useCallback((side: ShadeSide | null) => {
    clearTimeout(timer.current);
    if (side === null) {
      setFlash(null);
      return;
    }
    nonce.current++;
    setFlash({ side, nonce: nonce.current });
    timer.current = setTimeout(() => setFlash(null), shadeFlashMs);
  }, []);

  useEffect(() => () => clearTimeout(timer.current), []);
  return [flash, show];
}
