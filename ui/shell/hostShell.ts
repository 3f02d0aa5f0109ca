import { EventHub } from './eventHub';
import { messageText } from './messageText';
import { LISTENING_COMMAND, reportRequestListeners } from './requestListenerReport';
import type { ShellPort } from './shellPort';

/**
 * What the native host's web view puts on `window.webkit` for the page. The host answers with the
 * result's JSON text, which keeps the key order of the records it sends.
 */
export interface HostMessageHandler {
  postMessage(message: { cmd: string; args: Record<string, unknown> }): Promise<string>;
}

/** The global function through which the host delivers its events. */
export const HOST_EVENT_ENTRY = '__uloShellEmit';

type HostWindow = {
  webkit?: { messageHandlers?: { ulo?: HostMessageHandler } };
  [HOST_EVENT_ENTRY]?: (event: string, payload: unknown) => void;
};

export function findHostHandler(scope: object): HostMessageHandler | undefined {
  return (scope as HostWindow).webkit?.messageHandlers?.ulo;
}

/** The shell inside the application's own web view. */
export function createHostShell(handler: HostMessageHandler, scope: object): ShellPort {
  const hub = new EventHub();
  (scope as HostWindow)[HOST_EVENT_ENTRY] = (event, payload) => hub.emit(event, payload);
  const invoke = async (cmd: string, args: Record<string, unknown> = {}): Promise<unknown> => {
    let reply: string;
    try {
      reply = await handler.postMessage({ cmd, args });
    } catch (reason) {
      throw messageText(reason);
    }
    return JSON.parse(reply) as unknown;
  };
  const listen = reportRequestListeners(
    (event, handler) => hub.listen(event, handler),
    (listening) => {
      invoke(LISTENING_COMMAND, { listening }).catch((reason: unknown) =>
        console.error('mcp bridge: failed to report listening', reason),
      );
    },
  );
  return { kind: 'host', invoke, listen };
}
