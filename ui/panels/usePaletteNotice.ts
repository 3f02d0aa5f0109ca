import { useCallback, useEffect, useRef, useState } from 'react';

export interface PaletteNotice {
  message: string;
  error: boolean;
}

const noticeMs = 4000;

/** The palette panel's one notice line: shown for 4 s, a new message restarting the time. */
export function usePaletteNotice(): {
  notice: PaletteNotice | null;
  show: (message: string, error?: boolean) => void;
  /** Shows an action's error text, or clears the notice when it answered none. */
  report: (error: string | null) => void;
} {
  const [notice, setNotice] = useState<PaletteNotice | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const show = useCallback((message: string, error = false) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setNotice({ message, error });
    timer.current = setTimeout(() => {
      timer.current = null;
      setNotice(null);
    }, noticeMs);
  }, []);
  const report = useCallback(
    (error: string | null) => {
      if (error !== null) show(error, true);
      else {
        if (timer.current !== null) clearTimeout(timer.current);
        timer.current = null;
        setNotice(null);
      }
    },
    [show],
  );
  useEffect(() => () => void (timer.current !== null && clearTimeout(timer.current)), []);
  return { notice, show, report };
}
