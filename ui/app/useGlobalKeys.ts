import { useEffect, useRef } from 'react';
import { dispatchGlobalKey, type GlobalKeyContext } from './globalKeyDispatch';

/**
 * The window's one key listener for its shortcuts. It listens in the bubble phase, so dialogs,
 * menus and sessions that listen while capturing take their keys first; it always acts on the
 * context of the latest render.
 */
export function useGlobalKeys(context: GlobalKeyContext): void {
  const latest = useRef(context);
  useEffect(() => {
    latest.current = context;
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => dispatchGlobalKey(event, latest.current);
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}
