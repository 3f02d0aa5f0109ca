import { useCallback, useEffect, useRef, useState } from 'react';
import { invoke, listen, shell } from '../shell';

/** The host's event when the user asks to close the window; while the page listens, it decides. */
export const closeRequestedEvent = 'ulo://close-requested';

export interface WindowCloseGuardOptions {
  /** Finishes open edits, so that they count when the tabs are checked. */
  flushPendingEdits: () => void;
  /** The titles of the tabs with unsaved changes. */
  dirtyTitles: () => string[];
  /** Runs to its end before the window goes (a settings change still waiting is written). */
  beforeClose: () => Promise<void>;
}

export interface WindowCloseGuard {
  /** The unsaved tabs' titles while the quit confirmation is open, else null. */
  quitTitles: string[] | null;
  cancelQuit: () => void;
  discardAndQuit: () => void;
}

/**
 * Inside the application, takes the window's close request over: without unsaved tabs the window
 * closes at once, otherwise the user is asked first. Either way pending settings are written
 * before the window goes. In a plain browser there is no such request.
 */
export function useWindowCloseGuard(options: WindowCloseGuardOptions): WindowCloseGuard {
  const [quitTitles, setQuitTitles] = useState<string[] | null>(null);
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });

  const closeWindow = useCallback(() => {
    void latest.current
      .beforeClose()
      .then(() => invoke('plugin:window|destroy'))
      .catch((error: unknown) => console.error('failed to destroy window', error));
  }, []);

  useEffect(() => {
    if (shell().kind === 'browser') return;
    return listen(closeRequestedEvent, () => {
      latest.current.flushPendingEdits();
      const titles = latest.current.dirtyTitles();
      if (titles.length === 0) closeWindow();
      else setQuitTitles(titles);
    });
  }, [closeWindow]);

  const cancelQuit = useCallback(() => setQuitTitles(null), []);
  const discardAndQuit = useCallback(() => {
    setQuitTitles(null);
    closeWindow();
  }, [closeWindow]);
  return { quitTitles, cancelQuit, discardAndQuit };
}
