import type { Document } from './document';
import { objectEntries, optionalList, requiredList, type FileFields } from './fileValueChecks';
import { paletteFromFile } from './paletteFromFile';
import { partsFromFile } from './partsFromFile';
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
import { celsFromFile, framesFromFile, layerFromFile, settleLayerOrders, type ResolvedCelEntry } from './timelineFromFile';
import { tweenSpansFromFile } from './tweenSpansFromFile';
import { isTileMode } from '../raster/tileMode';

/**
 * A document from a record of version 4, 5 or 6 whose size has been checked.
 * Content is repaired or dropped record by record; only a structure that
 * cannot be followed makes the record unreadable (an UnreadableDocumentError).
 */
export function readVersion4To6(fields: FileFields, width: number, height: number): Document {
  const palette = paletteFromFile(fields);
  const paletteLength = palette.colors.length;
  const frames = framesFromFile(fields.frames, 'frames');
  const layerEntries = objectEntries(requiredList(fields, 'layers'), 'layers');
  const storedLayers = layerEntries.map((entry) => layerFromFile(entry, frames, paletteLength));
  const terrainLayers = terrainLayersFromFile(layerEntries, storedLayers, width, height);
  const images = storedImages(optionalList(fields, 'images'), width, height);
  const takeTerrainCel = ({ layer, frame, image }: ResolvedCelEntry): boolean => {
    if (!terrainLayers.has(layer)) return false;
    const terrain = terrainLayers.get(layer);
    if (terrain && frame === 0) terrain.cells = images.bytes(image, terrain.cols * terrain.rows);
    return true;
  };
  const cels = celsFromFile(requiredList(fields, 'cels'), storedLayers, frames, images, takeTerrainCel);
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
    selections: selectionsFromFile(fields, width, height),
    terrains: [...migrated, ...terrainsFromFile(fields, migrated.length)],
    clips: partsFromFile(fields.clips, paletteLength),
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
