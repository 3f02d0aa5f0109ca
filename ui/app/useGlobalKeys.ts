import { useEffect, useLayoutEffect, useRef } from 'react';
import { dispatchGlobalKey, type GlobalKeyContext } from './globalKeyDispatch';

/**
 * The window's one key listener for its shortcuts. It listens in the bubble phase, so dialogs,
 * menus and sessions that listen while capturing take their keys first; it always acts on the
 * context of the latest render.
 */
export function useGlobalKeys(context: GlobalKeyContext): void {
  const latest = useRef(context);
  // Taken before the page is painted: a key pressed as soon as a dialog shows must already find
  // the window's keys held, not wait for React's later effects (which run after painting when the
  // dialog came from the host rather than from a key or a click).
  useLayoutEffect(() => {
    latest.current = context;
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => dispatchGlobalKey(event, latest.current);
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}
