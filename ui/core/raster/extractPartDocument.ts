import { reachableClipIds } from '../document/clipGraph';
import type { Document } from '../document/document';
import { createClipView } from './clipView';

/**
 * The part as a document of its own, holding only the parts it places
 * (directly or nested), to be saved as its own file; null when the part
 * does not exist.
 */
export function extractPartDocument(document: Document, clipId: string): Document | null {
  const view = createClipView(document, clipId);
  if (!view) return null;
  const kept = new Set(reachableClipIds(document, view.layers));
  return { ...view, clips: document.clips.filter((clip) => kept.has(clip.id)) };
}
