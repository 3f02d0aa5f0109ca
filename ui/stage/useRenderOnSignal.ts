import { useEffect, useReducer } from 'react';
import { flushSync } from 'react-dom';

/**
 * Renders the component again whenever the subscription signals, without any state of its own: for
 * a picture that changes alone (an open stroke shown, an agent's pixels) and is read afresh at every
 * render. A signal `inThisFrame` renders at once, so that a picture signalled in an animation frame
 * is painted in that frame; others render in the page's next task, as any other update.
 */
export function useRenderOnSignal(subscribe: ((listener: (inThisFrame?: boolean) => void) => () => void) | undefined): void {
  const [, renderAgain] = useReducer((count: number) => count + 1, 0);
  useEffect(() => subscribe?.((inThisFrame) => (inThisFrame ? flushSync(renderAgain) : renderAgain())), [subscribe]);
}
