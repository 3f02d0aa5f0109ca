import { useEffect, useRef } from 'react';

/**
 * While `active`, Enter confirms and Escape cancels, taken in the capture phase before any other
 * handler (the global shortcuts, playback's Enter) sees them.
 */
export function useConfirmKeys(active: boolean, onEnter: () => void, onEscape: () => void): void {
  const handlers = useRef({ onEnter, onEscape });
  useEffect(() => {
    handlers.current = { onEnter, onEscape };
  });
  useEffect(() => {
    if (!active) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.isComposing || (event.key !== 'Enter' && event.key !== 'Escape')) return;
      event.preventDefault();
      event.stopPropagation();
      if (event.key === 'Enter') handlers.current.onEnter();
      else handlers.current.onEscape();
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [active]);
}
