import type { Document } from '../core/document/document';
import { exportRecipeRecord } from '../core/document/toDocumentFile';

/** What `--list` prints of one document: its saved recipes as stored, its tags, its drawable layers and its parts. */
export function batchListing(path: string, document: Document): Record<string, unknown> {
  const listing: Record<string, unknown> = {
    file: path,
    recipes: (document.exports ?? []).map(exportRecipeRecord),
    tags: document.tags.map((tag) => tag.name),
    layers: document.layers.filter((layer) => layer.kind !== 'group').map((layer) => layer.name),
  };
  if (document.clips.length > 0) {
    listing.parts = document.clips.map((clip) => ({ name: clip.name, exportMode: clip.exportMode ?? 'explode' }));
  }
  return listing;
}
