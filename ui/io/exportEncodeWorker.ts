/*
 * The thread that encodes large export files (GIF, PSD, Aseprite), so that the window keeps
 * answering while a long animation is written. Each piece of the file goes back as soon as it is
 * made (a GIF's a frame at a time), handed over rather than copied, then the end or the failure.
 */
import { encodeJobPieces, type EncodeJob } from './encodeJob';

interface EncodeRequest {
  id: number;
  job: EncodeJob;
}

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<EncodeRequest>) => void) | null;
  postMessage(message: unknown, transfer?: Transferable[]): void;
};

/** A piece that is a view of a larger buffer is copied out, so that handing it over takes only its own bytes. */
function ownBuffer(piece: Uint8Array): Uint8Array<ArrayBuffer> {
  const whole = piece.byteOffset === 0 && piece.byteLength === piece.buffer.byteLength && piece.buffer instanceof ArrayBuffer;
  return whole ? (piece as Uint8Array<ArrayBuffer>) : piece.slice();
}

scope.onmessage = async (event) => {
  const { id, job } = event.data;
  try {
    for await (const made of encodeJobPieces(job)) {
      const piece = ownBuffer(made);
      scope.postMessage({ id, piece }, [piece.buffer]);
    }
    scope.postMessage({ id, end: true });
  } catch (error) {
    scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) });
  }
};
