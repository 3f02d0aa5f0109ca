import type { Document } from './document';
import { objectEntries, optionalList, requiredList, type FileFields } from './fileValueChecks';
import { paletteFromFile } from './paletteFromFile';
import { partsFromFile } from './partsFromFile';
import type { ReadMemory } from './readMemory';
import {
  agentFromFile,
  deformersFromFile,
  exportRecipesFromFile,
  metaFromFile,
  rampsFromFile,
  selectionsFromFile,
  slicesFromFile,
  symmetryFromFile,
  tagsFromFile,
  terrainsFromFile,
} from './sideRecordsFromFile';
import { storedImages } from './storedImages';
import { migratedTerrain, terrainLayersFromFile } from './terrainLayerMigration';
import {
  celsFromFile,
  framesFromFile,
  layerFromFile,
  renewRepeatedLayerIds,
  settleLayerOrders,
  type ResolvedCelEntry,
} from './timelineFromFile';
import { tweenSpansFromFile } from './tweenSpansFromFile';
import { isTileMode } from '../raster/tileMode';

/**
 * A document from a record of version 4, 5 or 6 whose size has been checked.
 * Content is repaired or dropped record by record; only a structure that
 * cannot be followed, or buffers past what the file may ask of `memory`,
 * make the record unreadable (an UnreadableDocumentError).
 */
export function readVersion4To6(fields: FileFields, width: number, height: number, memory: ReadMemory): Document {
  const palette = paletteFromFile(fields);
  const paletteLength = palette.colors.length;
  const frames = framesFromFile(fields.frames, 'frames');
  const layerEntries = objectEntries(requiredList(fields, 'layers'), 'layers');
  const storedLayers = renewRepeatedLayerIds(layerEntries.map((entry) => layerFromFile(entry, frames, paletteLength)));
  const terrainLayers = terrainLayersFromFile(layerEntries, storedLayers, width, height);
  const images = storedImages(optionalList(fields, 'images'), width, height, memory);
  // A terrain layer's cells come from its first-frame cel; the last such entry wins, and only it is decoded.
  const terrainCelImages = new Map<number, number>();
  const takeTerrainCel = ({ layer, frame, image }: ResolvedCelEntry): boolean => {
    if (!terrainLayers.has(layer)) return false;
    if (frame === 0) terrainCelImages.set(layer, image);
    return true;
  };
  const cels = celsFromFile(requiredList(fields, 'cels'), storedLayers, frames, images, takeTerrainCel);
  for (const [position, terrain] of terrainLayers) {
    if (!terrain) continue;
    memory.claim(terrain.cols * terrain.rows);
    const image = terrainCelImages.get(position);
    if (image !== undefined) terrain.cells = images.bytes(image, terrain.cols * terrain.rows);
  }
  const migrated = [...terrainLayers.values()].flatMap((terrain) => (terrain ? [migratedTerrain(terrain)] : []));
  const layers = storedLayers.filter((_, position) => !terrainLayers.has(position));
  settleLayerOrders(frames, layers);

  const document: Document = {
    width,
    height,
    palette,
    layers,
    frames,
    cels,
    deformers: deformersFromFile(fields.deformers),
    tweens: tweenSpansFromFile(fields, frames, layers),
    tags: tagsFromFile(fields, frames),
    ramps: rampsFromFile(fields, paletteLength),
    slices: slicesFromFile(fields),
    selections: selectionsFromFile(fields, width, height, memory),
    terrains: [...migrated, ...terrainsFromFile(fields, migrated.length, memory)],
    clips: partsFromFile(fields.clips, paletteLength, memory),
    meta: metaFromFile(fields.meta),
  };
  const symmetry = symmetryFromFile(fields.symmetry, width, height);
  if (symmetry) document.symmetry = symmetry;
  if (isTileMode(fields.tile)) document.tile = fields.tile;
  const agent = agentFromFile(fields.agent);
  if (agent) document.agent = agent;
  const exports = exportRecipesFromFile(fields);
  if (exports.length > 0) document.exports = exports;
  return document;
}
