import type { Document } from '../core/document/document';
import { tagFrameIds } from '../core/document/frameRange';

/** A range an export offers: every frame (null) or one tag, by its id. */
export type FrameRangeChoice = string | null;

/** The frames of the chosen range and the tag's name; every frame when the tag is gone. */
export function framesOfRange(document: Pick<Document, 'frames' | 'tags'>, choice: FrameRangeChoice): {
  frameIds: string[];
  tagName: string | undefined;
} {
  const tag = choice === null ? undefined : document.tags.find((candidate) => candidate.id === choice);
  if (!tag) return { frameIds: document.frames.map((frame) => frame.id), tagName: undefined };
  return { frameIds: tagFrameIds(document, tag), tagName: tag.name };
}
