import { joinedBytes } from '../core/document/joinedBytes';
import { ArrivingPieces } from './arrivingPieces';
import { gifFrames } from './encodeGif';
import { encodeJobPieces, type EncodeJob } from './encodeJob';

let worker: Worker | null = null;
let nextId = 1;
const arriving = new Map<number, ArrivingPieces>();

/** What the encoding thread says of a job: one more piece of its file, its end, or its failure. */
interface EncodeReport {
  id: number;
  piece?: Uint8Array;
  end?: true;
  error?: string;
}

/**
 * What goes to the thread for a job, and the buffers handed over rather than copied. A GIF goes as
 * its frames flattened here and now: the same snapshot a copy of the document would give, at the
 * size of the frames' pixels rather than every layer's, and nothing the window keeps.
 */
function threadJob(job: EncodeJob): { job: EncodeJob; handed: ArrayBuffer[] } {
  if (job.kind !== 'gif') return { job, handed: [] };
  const frames = gifFrames(job.document, job.options);
  const handed = new Set(frames.frames.map((frame) => frame.indices.buffer as ArrayBuffer));
  return { job: { kind: 'gifFrames', frames }, handed: [...handed] };
}

/** The encoding thread, started at the first job; null where threads cannot be started. */
function encoder(): Worker | null {
  if (worker !== null || typeof Worker === 'undefined') return worker;
  try {
    worker = new Worker(new URL('./exportEncodeWorker.ts', import.meta.url), { type: 'module' });
  } catch {
    return null;
  }
  worker.onmessage = (event: MessageEvent<EncodeReport>) => {
    const { id, piece, end, error } = event.data;
    const pieces = arriving.get(id);
    if (pieces === undefined) return;
    if (piece) return pieces.add(piece);
    arriving.delete(id);
    if (end) pieces.end();
    else pieces.fail(new Error(error ?? 'the encoder gave nothing'));
  };
  // A thread that cannot load fails every job it holds; the next job starts a new one.
  worker.onerror = (event) => {
    event.preventDefault();
    for (const pieces of arriving.values()) pieces.fail(new Error(event.message || 'the encoder stopped'));
    arriving.clear();
    worker?.terminate();
    worker = null;
  };
  return worker;
}

/**
 * Encodes a file on a thread of its own, so the window stays responsive however long it takes,
 * and hands its pieces over as they are made (a GIF a frame at a time), so they can be written
 * while the rest is encoded and the file is never held whole; where no thread can be started
 * (tests under Node), right here. The job's document is read when the pieces are first asked
 * for: changes made after that are not in the file.
 */
export async function* encodePiecesOffThread(job: EncodeJob): AsyncGenerator<Uint8Array> {
  const thread = encoder();
  if (thread === null) {
    yield* encodeJobPieces(job);
    return;
  }
  const id = nextId++;
  const pieces = new ArrivingPieces();
  arriving.set(id, pieces);
  const sent = threadJob(job);
  thread.postMessage({ id, job: sent.job }, sent.handed);
  try {
    yield* pieces.taken();
  } finally {
    // A taker that stops early (its write failed) leaves the rest of the pieces unkept.
    arriving.delete(id);
  }
}

/** The whole file of a job encoded on its own thread (see `encodePiecesOffThread`). */
export async function encodeOffThread(job: EncodeJob): Promise<Uint8Array> {
  const pieces: Uint8Array[] = [];
  for await (const piece of encodePiecesOffThread(job)) pieces.push(piece);
  return joinedBytes(pieces);
}
