import type { Document } from '../core/document/document';
import type { PartExportMode, PsdFrameMode } from '../core/document/exportRecipe';
import { encodeAseprite } from './encodeAseprite';
import { joinedBytes } from '../core/document/joinedBytes';
import { encodeGif, gifPieces, gifPiecesOfFrames, type GifFrames, type GifOptions } from './encodeGif';
import { encodePsd } from './encodePsd';

/**
 * One file to encode, as plain data that can be handed to another thread: the document and the
 * encoder's options (a PSD's part modes as a list, not a function).
 */
export type EncodeJob =
  | { kind: 'gif'; document: Document; options: GifOptions }
  /** A GIF of frames flattened already (see `gifFrames`): a thread needs no copy of the document for it. */
  | { kind: 'gifFrames'; frames: GifFrames }
  | {
      kind: 'psd';
      document: Document;
      options: { frameId?: string; frames?: PsdFrameMode; parts?: readonly (readonly [string, PartExportMode])[] };
    }
  | { kind: 'aseprite'; document: Document };

/** The file's bytes. */
export async function runEncodeJob(job: EncodeJob): Promise<Uint8Array> {
  switch (job.kind) {
    case 'gif':
      return encodeGif(job.document, job.options);
    case 'gifFrames':
      return joinedBytes([...gifFramesPieces(job)]);
    case 'psd': {
      const { parts, ...options } = job.options;
      const modes = new Map(parts ?? []);
      return encodePsd(job.document, { ...options, parts: (partId) => modes.get(partId) ?? 'explode' });
    }
    case 'aseprite':
      return encodeAseprite(job.document);
  }
}

/** Each frame in turn, let go of once taken, so that an encoded frame's pixels can be freed. */
function* takingEach<T>(items: T[]): Generator<T> {
  while (items.length > 0) yield items.shift()!;
}

/** The GIF pieces of a job that needs nothing but the frames. */
function* gifFramesPieces({ frames }: Extract<EncodeJob, { kind: 'gifFrames' }>): Generator<Uint8Array> {
  yield* gifPiecesOfFrames(takingEach(frames.frames), frames.width, frames.height, frames.scale);
}

/** The file's bytes in pieces as they are made: a GIF a frame at a time, any other file whole. */
export async function* encodeJobPieces(job: EncodeJob): AsyncGenerator<Uint8Array> {
  if (job.kind === 'gif') yield* gifPieces(job.document, job.options);
  else if (job.kind === 'gifFrames') yield* gifFramesPieces(job);
  else yield await runEncodeJob(job);
}
