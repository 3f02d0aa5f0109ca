import type { Document } from '../core/document/document';
import { sanitizeFileName } from './sanitizeFileName';

/**
 * A frame's number among `count` frames as decimal text, padded with zeros to at least three
 * digits and to the digits of the count, so that the files of one export sort in frame order.
 */
export function paddedFrameNumber(number: number, count: number): string {
  return String(number).padStart(Math.max(3, String(count).length), '0');
}

/** The sanitised base name of exported files; "untitled" when nothing is left. */
function baseFileName(baseName: string): string {
  return sanitizeFileName(baseName) || 'untitled';
}

export interface SequenceFile {
  frameId: string;
  filename: string;
}

/** One PNG file name per frame (the given frames, else every frame): "{base}_{tag}_{number}.png". */
export function planSequenceFiles(
  document: Pick<Document, 'frames'>,
  options: { frameIds?: readonly string[]; baseName: string; tagName?: string },
): SequenceFile[] {
  const frameIds = options.frameIds ?? document.frames.map((frame) => frame.id);
  const base = baseFileName(options.baseName);
  const tagPart = options.tagName ? `${sanitizeFileName(options.tagName)}_` : '';
  return frameIds.map((frameId, index) => ({
    frameId,
    filename: `${base}_${tagPart}${paddedFrameNumber(index + 1, frameIds.length)}.png`,
  }));
}

/** "{base}_{tag}.gif", or "{base}.gif" without a tag. */
export function nameGifFile(baseName: string, tagName?: string): string {
  const base = baseFileName(baseName);
  return tagName ? `${base}_${sanitizeFileName(tagName)}.gif` : `${base}.gif`;
}
