import { encodeBase64 } from './base64Bytes';
import type { Clip } from './clip';
import { cloneJson } from './cloneJson';
import type { Document } from './document';
import type {
  DeformerTweenRecord,
  DocumentFile,
  ExportRecipeRecord,
  PartRecord,
  PathTweenRecord,
  RampRecord,
  SliceRecord,
  TagRecord,
  WaveTweenRecord,
} from './documentFile';
import type { ExportRecipe } from './exportRecipe';
import { encodeMaskRle } from './maskRle';
import { paletteRecordFields } from './paletteRecordFields';
import { frameRecords, imageCelTables, layerRecords, pathRecord, positionsById } from './timelineRecords';

interface TweenRecords {
  tweens: DeformerTweenRecord[];
  pathTweens: PathTweenRecord[];
  waveTweens: WaveTweenRecord[];
}

/** The spans grouped by what drives them; a span whose layer or ends are gone is left out. */
function tweenRecords(document: Document, framePositions: ReadonlyMap<string, number>): TweenRecords {
  const records: TweenRecords = { tweens: [], pathTweens: [], waveTweens: [] };
  const layerIds = new Set(document.layers.map((layer) => layer.id));
  for (const span of document.tweens) {
    const from = framePositions.get(span.fromFrameId);
    const to = framePositions.get(span.toFrameId);
    if (from === undefined || to === undefined || !layerIds.has(span.layerId)) continue;
    const { layerId, easing } = span;
    if (span.path) {
      const record: PathTweenRecord = { layerId, from, to, path: pathRecord(span.path), easing };
      const loopFrom = span.loop && framePositions.get(span.loop.fromFrameId);
      const loopTo = span.loop && framePositions.get(span.loop.toFrameId);
      if (span.loop && loopFrom !== undefined && loopTo !== undefined) {
        record.loop = { from: loopFrom, to: loopTo, phase: span.loop.phase };
      }
      records.pathTweens.push(record);
    } else if (span.wave) {
      const { axis, amplitude, wavelength, cycles, anchor } = span.wave;
      const wave = anchor === undefined ? { axis, amplitude, wavelength, cycles } : { axis, amplitude, wavelength, cycles, anchor };
      records.waveTweens.push({ layerId, from, to, wave, easing });
    } else if (span.params) {
      records.tweens.push({ layerId, from, to, params: cloneJson(span.params), easing });
    }
  }
  return records;
}

function tagRecords(document: Document, framePositions: ReadonlyMap<string, number>): TagRecord[] {
  const records: TagRecord[] = [];
  for (const tag of document.tags) {
    const from = framePositions.get(tag.fromFrameId);
    const to = framePositions.get(tag.toFrameId);
    if (from === undefined || to === undefined) continue;
    records.push({ name: tag.name, from, to, direction: tag.direction, color: tag.color });
  }
  return records;
}

function rampRecords(document: Document): RampRecord[] {
  return document.ramps.map((ramp) => {
    const record: RampRecord = { name: ramp.name, indices: ramp.indices.slice() };
    if (ramp.cycle) {
      const { stepMs, direction, enabled } = ramp.cycle;
      record.cycle = { stepMs, direction, enabled };
    }
    return record;
  });
}

function sliceRecords(document: Document): SliceRecord[] {
  return document.slices.map(({ name, x, y, w, h, export: exported }) =>
    exported ? { name, x, y, w, h } : { name, x, y, w, h, export: false },
  );
}

/** A copy of the recipe in its own key order, its part modes as a JSON object. */
export function exportRecipeRecord(recipe: ExportRecipe): ExportRecipeRecord {
  const record: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(recipe)) {
    if (key === 'parts') {
      // Object.fromEntries defines each name as an own key, so no part name can reach the prototype.
      record.parts = Object.fromEntries(value as Map<string, string>);
    } else if (key === 'sheet') {
      record.sheet = cloneJson(value);
    } else if (value !== undefined) {
      record[key] = value;
    }
  }
  return record as unknown as ExportRecipeRecord;
}

function partRecord<Image>(clip: Clip, imageOf: (pixels: Uint8Array) => Image): PartRecord<Image> {
  const framePositions = positionsById(clip.frames);
  const { images, cels } = imageCelTables(clip.cels, positionsById(clip.layers), framePositions, imageOf);
  const record: PartRecord<Image> = {
    id: clip.id,
    name: clip.name,
    width: clip.width,
    height: clip.height,
    frames: frameRecords(clip.frames),
    layers: layerRecords(clip.layers, framePositions),
    images,
    cels,
  };
  if (clip.exportMode === 'bake') record.exportMode = 'bake';
  return record;
}

/**
 * The `.ulo` record of a document: version 6 when it has parts, else 4. The
 * document is only read. Records that no longer resolve (a cel, span, tag or
 * loop whose frames or layer are gone) are left out.
 */
export function toDocumentFile(document: Document): DocumentFile {
  return documentFileRecord(document, encodeBase64);
}

/**
 * The record of `toDocumentFile` with each image's entry made by `imageOf`
 * from its pixels: the base64 text, or the pixels themselves for a writer
 * that encodes them as it writes.
 */
export function documentFileRecord<Image>(document: Document, imageOf: (pixels: Uint8Array) => Image): DocumentFile<Image> {
  const framePositions = positionsById(document.frames);
  const { images, cels } = imageCelTables(document.cels, positionsById(document.layers), framePositions, imageOf);
  const record: DocumentFile<Image> = {
    version: document.clips.length > 0 ? 6 : 4,
    width: document.width,
    height: document.height,
    meta: cloneJson(document.meta),
    ...paletteRecordFields(document.palette),
    frames: frameRecords(document.frames),
    layers: layerRecords(document.layers, framePositions),
    images,
    cels,
    deformers: document.deformers.map(({ id, name, params }) => ({ id, name, params: cloneJson(params) })),
  };
  const { tweens, pathTweens, waveTweens } = tweenRecords(document, framePositions);
  if (tweens.length > 0) record.tweens = tweens;
  if (pathTweens.length > 0) record.pathTweens = pathTweens;
  if (waveTweens.length > 0) record.waveTweens = waveTweens;
  const tags = tagRecords(document, framePositions);
  if (tags.length > 0) record.tags = tags;
  if (document.ramps.length > 0) record.ramps = rampRecords(document);
  if (document.slices.length > 0) record.slices = sliceRecords(document);
  if (document.selections.length > 0) {
    record.selections = document.selections.map(({ name, mask }) => ({ name, rle: encodeMaskRle(mask) }));
  }
  if (document.terrains.length > 0) {
    record.terrains = document.terrains.map(({ name, tile, baseLayerId, baseX, baseY, cols, rows, cells }) => ({
      name,
      tile,
      baseLayerId,
      baseX,
      baseY,
      cols,
      rows,
      cells: encodeBase64(cells),
    }));
  }
  if (document.symmetry) {
    const { ax2, by2, mirrors } = document.symmetry;
    record.symmetry = { ax2, by2, mirrors: mirrors.slice() };
  }
  if (document.tile) record.tile = document.tile;
  if (document.agent) {
    const { ops, firstAt, lastAt } = document.agent;
    record.agent = { ops, firstAt, lastAt };
  }
  if (document.exports && document.exports.length > 0) record.exports = document.exports.map(exportRecipeRecord);
  if (document.clips.length > 0) record.clips = document.clips.map((clip) => partRecord(clip, imageOf));
  return record;
}
