/*
 * The thread that encodes large export files (GIF, PSD, Aseprite), so that the window keeps
 * answering while a long animation is written.
 */
import { runEncodeJob, type EncodeJob } from './encodeJob';

interface EncodeRequest {
  id: number;
  job: EncodeJob;
}

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<EncodeRequest>) => void) | null;
  postMessage(message: unknown, transfer?: Transferable[]): void;
};

scope.onmessage = (event) => {
  const { id, job } = event.data;
  runEncodeJob(job).then(
    (bytes) => scope.postMessage({ id, bytes }, [bytes.buffer]),
    (error: unknown) => scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) }),
  );
};
