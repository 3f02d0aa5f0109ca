import type { EventHandler, UnlistenFn } from './shellPort';

/** The host event that carries agent requests into the page. */
export const REQUEST_EVENT = 'mcp:request';

/** The command through which the page tells the host whether it listens to agent requests. */
export const LISTENING_COMMAND = 'mcp_listening';

type Listen = (event: string, handler: EventHandler) => UnlistenFn;

/**
 * Wraps `listen` so that the host learns when the page starts and stops listening to agent
 * requests: the host holds those requests until a listener is in place, instead of sending them
 * into a page that would drop them. The first listener reports true; removing the last one
 * reports false. Other events pass through untouched.
 */
export function reportRequestListeners(listen: Listen, report: (listening: boolean) => void): Listen {
  let listeners = 0;
  return (event, handler) => {
    const unlisten = listen(event, handler);
    if (event !== REQUEST_EVENT) return unlisten;
    if (++listeners === 1) report(true);
    let active = true;
    return () => {
      unlisten();
      if (!active) return;
      active = false;
      if (--listeners === 0) report(false);
    };
  };
}
