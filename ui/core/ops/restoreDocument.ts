import type { CelMap, Document } from '../document/document';

/**
 * The snapshot's cels, each on the pixel buffer that the live cels of its
 * image hold, refilled with the snapshot's bytes, and as the live cel record
 * itself where that one still shows the same image. Steps in the history keep
 * the records and buffers they were made with; were the snapshot's copies put
 * in their place, a cel such a step brings back would no longer share its
 * image with the cels it is linked to, and later steps that give a cel
 * another image would change the copy, not the record a redo stores again.
 */
function celsOnLiveRecords(snapshotCels: CelMap, liveCels: CelMap | undefined): CelMap {
  if (!liveCels) return snapshotCels;
  const liveBuffers = new Map<string, Uint8Array>();
  for (const cel of liveCels.values()) if (!liveBuffers.has(cel.imageId)) liveBuffers.set(cel.imageId, cel.pixels);
  const refilled = new Set<Uint8Array>();
  for (const [key, cel] of snapshotCels) {
    const buffer = liveBuffers.get(cel.imageId);
    if (!buffer || buffer.length !== cel.pixels.length) continue;
    if (!refilled.has(buffer)) {
      buffer.set(cel.pixels);
      refilled.add(buffer);
    }
    cel.pixels = buffer;
    const live = liveCels.get(key);
    if (live?.imageId === cel.imageId) {
      live.pixels = buffer;
      snapshotCels.set(key, live);
    }
  }
  return snapshotCels;
}

/**
 * Puts a snapshot's content back into the live document object, so that every
 * holder of the document sees the restored state. Pixel buffers that are
 * still there are kept and refilled. Agent activity and export recipes stay:
 * no op changes them.
 */
export function restoreDocument(document: Document, snapshot: Document): void {
  snapshot.cels = celsOnLiveRecords(snapshot.cels, document.cels);
  for (const clip of snapshot.clips) {
    clip.cels = celsOnLiveRecords(clip.cels, document.clips.find((live) => live.id === clip.id)?.cels);
  }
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
