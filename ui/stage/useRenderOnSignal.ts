import { useEffect, useReducer } from 'react';

/**
 * Renders the component again whenever the subscription signals, without any state of its own: for
 * a picture that changes alone (an open stroke shown) and is read afresh at every render.
 */
export function useRenderOnSignal(subscribe: ((listener: () => void) => () => void) | undefined): void {
  const [, renderAgain] = useReducer((count: number) => count + 1, 0);
  useEffect(() => subscribe?.(renderAgain), [subscribe]);
}
