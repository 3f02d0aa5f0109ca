import { celKey } from './cel';
import type { CelMap, Document, Frame } from './document';
import { isListPosition, isNonEmptyText, objectEntries, requiredList, textOr, type FileFields } from './fileValueChecks';
import type { Layer } from './layer';
import { paletteColorsFromFile } from './paletteFromFile';
import type { ReadMemory } from './readMemory';
import { newId } from './recordId';
import { deformersFromFile, metaFromFile } from './sideRecordsFromFile';
import { carriedBytes, decodeStoredBytes } from './storedImages';
import { frameDurationFromFile, framesOrDefault, layerOpacityFromFile, renewRepeatedLayerIds } from './timelineFromFile';

function framesOfVersion3(fields: FileFields): Frame[] {
  return framesOrDefault(
    objectEntries(requiredList(fields, 'frames'), 'frames').map((entry) => ({
      id: newId('frame'),
      durationMs: frameDurationFromFile(entry.durationMs),
    })),
  );
}

function layersOfVersion3(fields: FileFields): Layer[] {
  return renewRepeatedLayerIds(
    objectEntries(requiredList(fields, 'layers'), 'layers').map((entry) => ({
      id: isNonEmptyText(entry.id) ? entry.id : newId('layer'),
      name: textOr(entry.name, ''),
      visible: Boolean(entry.visible),
      opacity: layerOpacityFromFile(entry.opacity),
    })),
  );
}

/**
 * Each cel carries its own pixels, so no two cels of this version are
 * linked. Every buffer is claimed before the first is decoded.
 */
function celsOfVersion3(
  fields: FileFields,
  layers: readonly Layer[],
  frames: readonly Frame[],
  pixelCount: number,
  memory: ReadMemory,
): CelMap {
  const resolved = objectEntries(requiredList(fields, 'cels'), 'cels').filter(
    ({ layer, frame }) => isListPosition(layer, layers.length) && isListPosition(frame, frames.length),
  );
  for (const entry of resolved) memory.claim(pixelCount, carriedBytes(entry.data, pixelCount));
  const cels: CelMap = new Map();
  for (const entry of resolved) {
    const layerId = layers[entry.layer as number].id;
    const frameId = frames[entry.frame as number].id;
    const pixels = decodeStoredBytes(entry.data, pixelCount, 'cel data');
    cels.set(celKey(layerId, frameId), { layerId, frameId, imageId: newId('image'), pixels });
  }
  return cels;
}

/** A document from a version-3 record: palette, frames, layers and cels with their own pixels. */
export function readVersion3(fields: FileFields, width: number, height: number, memory: ReadMemory): Document {
  const palette = { colors: paletteColorsFromFile(fields) };
  const frames = framesOfVersion3(fields);
  const layers = layersOfVersion3(fields);
  return {
    width,
    height,
    palette,
    layers,
    frames,
    cels: celsOfVersion3(fields, layers, frames, width * height, memory),
    deformers: deformersFromFile(fields.deformers),
    tweens: [],
    tags: [],
    ramps: [],
    slices: [],
    selections: [],
    terrains: [],
    clips: [],
    meta: metaFromFile(fields.meta),
  };
}
