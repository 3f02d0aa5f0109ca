import { maxClipSide, type Clip } from './clip';
import { clipDependencyOrder } from './clipDependencyOrder';
import { isFileObject, isIntegerIn, isNonBlankText, isNonEmptyText, objectEntries, type FileFields } from './fileValueChecks';
import type { Layer } from './layer';
import { readMemory, type ReadMemory } from './readMemory';
import { storedImages } from './storedImages';
import { celsFromFile, framesFromFile, layerFromFile, renewRepeatedLayerIds, settleLayerOrders } from './timelineFromFile';

function listOrEmpty(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

function partFromFile(entry: FileFields, name: string, paletteLength: number, memory: ReadMemory): Clip {
  const width = entry.width as number;
  const height = entry.height as number;
  const frames = framesFromFile(entry.frames, 'part frames');
  const layers = renewRepeatedLayerIds(
    objectEntries(listOrEmpty(entry.layers), 'part layers').map((layer) => layerFromFile(layer, frames, paletteLength)),
  );
  const images = storedImages(listOrEmpty(entry.images), width, height, memory);
  // Every image of a part is checked, so a damaged one is found even where no cel uses it; only used ones are decoded.
  images.checkAll();
  const cels = celsFromFile(listOrEmpty(entry.cels), layers, frames, images);
  settleLayerOrders(frames, layers);
  const clip: Clip = { id: entry.id as string, name, width, height, frames, layers, cels };
  if (entry.exportMode === 'bake') clip.exportMode = 'bake';
  return clip;
}

/** Part layers of the parts on a placement cycle that place such a part become image layers, which ends the cycle. */
function breakPlacementCycles(clips: Clip[]): void {
  const cyclic = new Set(clipDependencyOrder({ layers: [], clips }).cyclic);
  for (const clip of clips) {
    if (!cyclic.has(clip.id)) continue;
    clip.layers = clip.layers.map((layer): Layer => {
      if (layer.kind !== 'clip' || !layer.placement || !cyclic.has(layer.placement.clipId)) return layer;
      const { kind: _kind, placement: _placement, ...imageLayer } = layer;
      return imageLayer;
    });
  }
}

/**
 * The parts of a record. A part needs an id and a name that no earlier part
 * has and a size of 1..200 on each side, else it is dropped; its frames,
 * layers and cels are read like the document's, against its own lists.
 */
export function partsFromFile(value: unknown, paletteLength: number, memory: ReadMemory = readMemory()): Clip[] {
  const clips: Clip[] = [];
  const ids = new Set<string>();
  const names = new Set<string>();
  for (const entry of listOrEmpty(value)) {
    if (!isFileObject(entry) || !isNonEmptyText(entry.id) || !isNonBlankText(entry.name)) continue;
    if (!isIntegerIn(entry.width, 1, maxClipSide) || !isIntegerIn(entry.height, 1, maxClipSide)) continue;
    const name = entry.name.trim();
    if (ids.has(entry.id) || names.has(name)) continue;
    ids.add(entry.id);
    names.add(name);
    clips.push(partFromFile(entry, name, paletteLength, memory));
  }
  breakPlacementCycles(clips);
  return clips;
}
