import type { Document } from '../core/document/document';
import type { PartExportMode, PsdFrameMode } from '../core/document/exportRecipe';
import { encodeAseprite } from './encodeAseprite';
import { encodeGif, type GifOptions } from './encodeGif';
import { encodePsd } from './encodePsd';

/**
 * One file to encode, as plain data that can be handed to another thread: the document and the
 * encoder's options (a PSD's part modes as a list, not a function).
 */
export type EncodeJob =
  | { kind: 'gif'; document: Document; options: GifOptions }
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
    case 'psd': {
      const { parts, ...options } = job.options;
      const modes = new Map(parts ?? []);
      return encodePsd(job.document, { ...options, parts: (partId) => modes.get(partId) ?? 'explode' });
    }
    case 'aseprite':
      return encodeAseprite(job.document);
  }
}
