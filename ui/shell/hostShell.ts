import { decodeByteResult, encodeByteArguments } from './byteChannel';
import { EventHub } from './eventHub';
import { isPieceRead, ReadAddresses } from './fileAddressReads';
import { endsStream, isLargeWholeWrite, isPieceWrite, StreamAddresses } from './fileAddressWrites';
import { hostPieceBytes } from './filePieces';
import { parseJsonInSlices } from './jsonInSlices';
import { messageText } from './messageText';
import type { ShellPort } from './shellPort';

/**
 * What the native host's web view puts on `window.webkit` for the page. The host answers with the
 * result's JSON text, which keeps the key order of the records it sends.
 */
export interface HostMessageHandler {
  postMessage(message: { cmd: string; args: Record<string, unknown> }): Promise<string>;
}

/**
 * The global function through which the host delivers its events: the event's name and its
 * payload as JSON text, parsed here (a large payload parses many times faster this way than as an
 * object literal in the host's script).
 */
export const HOST_EVENT_ENTRY = '__uloShellEmit';

/**
 * Where the host hands the pieces of a large payload, one script each, before its event comes
 * with the last piece: the page paints between them. A payload of more than a megabyte is parsed
 * a slice at a time, and events that come meanwhile wait for it, so every event keeps its place.
 */
export const HOST_PIECE_ENTRY = '__uloShellEmitPiece';
const slicedPayloadChars = 1 << 20;

/** The event service's calls: the host learns which events the page waits for. */
export const LISTEN_COMMAND = 'plugin:event|listen';
export const UNLISTEN_COMMAND = 'plugin:event|unlisten';

type HostWindow = {
  webkit?: { messageHandlers?: { ulo?: HostMessageHandler } };
  [HOST_EVENT_ENTRY]?: (event: string, payloadJson: string) => void;
  [HOST_PIECE_ENTRY]?: (piece: string) => void;
};

export function findHostHandler(scope: object): HostMessageHandler | undefined {
  return (scope as HostWindow).webkit?.messageHandlers?.ulo;
}

/** The shell inside the application's own web view. */
export function createHostShell(handler: HostMessageHandler, scope: object): ShellPort {
  const hub = new EventHub();
  const noJson = (event: string, error: unknown) => console.error(`the host's ${event} event carried no JSON:`, messageText(error));
  // The pieces of a large payload, held until its event comes with the last of them.
  const pieces: string[] = [];
  // Events behind one whose payload is read a slice at a time, delivered after it in order.
  const waiting: { event: string; text: string }[] = [];
  let reading = false;

  async function deliverWaiting(): Promise<void> {
    reading = true;
    try {
      for (let next = waiting.shift(); next; next = waiting.shift()) {
        let payload: unknown;
        try {
          payload = next.text.length > slicedPayloadChars ? await parseJsonInSlices(next.text) : JSON.parse(next.text);
        } catch (error) {
          noJson(next.event, error);
          continue;
        }
        hub.emit(next.event, payload);
      }
    } finally {
      reading = false;
    }
  }

  (scope as HostWindow)[HOST_PIECE_ENTRY] = (piece) => {
    pieces.push(piece);
  };
  (scope as HostWindow)[HOST_EVENT_ENTRY] = (event, payloadJson) => {
    // Joined in one piece, so that the text is copied once here and read in place afterwards.
    const text = pieces.length > 0 ? [...pieces.splice(0), payloadJson].join('') : payloadJson;
    if (reading || text.length > slicedPayloadChars) {
      waiting.push({ event, text });
      if (!reading) void deliverWaiting();
      return;
    }
    let payload: unknown;
    try {
      payload = JSON.parse(text) as unknown;
    } catch (error) {
      noJson(event, error);
      return;
    }
    hub.emit(event, payload);
  };

  const streamAddresses = new StreamAddresses((cmd, args) => invoke(cmd, args));
  const readAddresses = new ReadAddresses((cmd, args) => invoke(cmd, args));

  async function invoke(cmd: string, args: Record<string, unknown> = {}): Promise<unknown> {
    if (isPieceRead(cmd, args)) return readAddresses.read(cmd, args, scope);
    if (isPieceWrite(cmd, args)) return streamAddresses.write(args);
    if (isLargeWholeWrite(cmd, args)) return streamAddresses.replaceWhole(args, hostPieceBytes);
    if (endsStream(cmd)) streamAddresses.forget(args.stream);
    let reply: string;
    try {
      reply = await handler.postMessage({ cmd, args: encodeByteArguments(args) });
    } catch (reason) {
      throw messageText(reason);
    }
    return decodeByteResult(cmd, JSON.parse(reply) as unknown);
  }

  // A failed registration is logged; the handler still receives what the host delivers.
  const logFailure = (event: string) => (reason: unknown) => {
    console.error(`listening to ${event} failed:`, messageText(reason));
    return undefined;
  };

  return {
    kind: 'host',
    invoke,
    listen(event, eventHandler) {
      const unlistenHere = hub.listen(event, eventHandler);
      const registered = invoke(LISTEN_COMMAND, { event }).catch(logFailure(event));
      let listening = true;
      return () => {
        if (!listening) return;
        listening = false;
        unlistenHere();
        // The host forgets the listener once it knows its id, also when that comes after this call.
        void registered.then((eventId) => {
          if (typeof eventId === 'number') void invoke(UNLISTEN_COMMAND, { event, eventId }).catch(logFailure(event));
        });
      };
    },
  };
}
