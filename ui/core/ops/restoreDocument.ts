import type { Document } from '../document/document';

/**
 * Puts a snapshot's content back into the live document object, so that every
 * holder of the document sees the restored state. Agent activity and export
 * recipes stay: no op changes them.
 */
export function restoreDocument(document: Document, snapshot: Document): void {
  document.width = snapshot.width;
  document.height = snapshot.height;
  document.palette = snapshot.palette;
  document.layers = snapshot.layers;
  document.frames = snapshot.frames;
  document.cels = snapshot.cels;
  document.deformers = snapshot.deformers;
  document.tweens = snapshot.tweens;
  document.tags = snapshot.tags;
  document.ramps = snapshot.ramps;
  document.slices = snapshot.slices;
  document.selections = snapshot.selections;
  document.terrains = snapshot.terrains;
  document.clips = snapshot.clips;
  document.meta = snapshot.meta;
  if (snapshot.symmetry) document.symmetry = snapshot.symmetry;
  else delete document.symmetry;
  if (snapshot.tile) document.tile = snapshot.tile;
  else delete document.tile;
}
