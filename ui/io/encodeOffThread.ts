import { runEncodeJob, type EncodeJob } from './encodeJob';

type Settle = { resolve: (bytes: Uint8Array) => void; reject: (error: Error) => void };

let worker: Worker | null = null;
let nextId = 1;
const waiting = new Map<number, Settle>();

/** The encoding thread, started at the first job; null where threads cannot be started. */
function encoder(): Worker | null {
  if (worker !== null || typeof Worker === 'undefined') return worker;
  try {
    worker = new Worker(new URL('./exportEncodeWorker.ts', import.meta.url), { type: 'module' });
  } catch {
    return null;
  }
  worker.onmessage = (event: MessageEvent<{ id: number; bytes?: Uint8Array; error?: string }>) => {
    const { id, bytes, error } = event.data;
    const settle = waiting.get(id);
    waiting.delete(id);
    if (bytes) settle?.resolve(bytes);
    else settle?.reject(new Error(error ?? 'the encoder gave nothing'));
  };
  // A thread that cannot load fails every job it holds; the next job starts a new one.
  worker.onerror = (event) => {
    event.preventDefault();
    for (const settle of waiting.values()) settle.reject(new Error(event.message || 'the encoder stopped'));
    waiting.clear();
    worker?.terminate();
    worker = null;
  };
  return worker;
}

/**
 * Encodes a file on a thread of its own, so the window stays responsive however long it takes;
 * where no thread can be started (tests under Node), right here.
 */
export function encodeOffThread(job: EncodeJob): Promise<Uint8Array> {
  const thread = encoder();
  if (thread === null) return runEncodeJob(job);
  const id = nextId++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    thread.postMessage({ id, job });
  });
}
