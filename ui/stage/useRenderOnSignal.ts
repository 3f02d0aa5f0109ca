import { useEffect, useReducer } from 'react';
import { flushSync } from 'react-dom';

/**
 * Renders the component again whenever the subscription signals, without any state of its own: for
 * a picture that changes alone (an open stroke shown, an agent's pixels) and is read afresh at every
 * render. The render runs within the signal, so a picture signalled in an animation frame is painted
 * in that frame rather than in a task after it.
 */
export function useRenderOnSignal(subscribe: ((listener: () => void) => () => void) | undefined): void {
  const [, renderAgain] = useReducer((count: number) => count + 1, 0);
  useEffect(() => subscribe?.(() => flushSync(renderAgain)), [subscribe]);
}
