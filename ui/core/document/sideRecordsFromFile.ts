import type { AgentActivity } from './agentActivity';
import { maxCanvasSide } from './canvasSideLimit';
import { cloneJson } from './cloneJson';
import type { Deformer } from './deformer';
import type { DecodedBase64Text } from './decodedBase64Text';
import type { DocMeta } from './docMeta';
import type { Frame, Symmetry } from './document';
import type { ExportRecipe } from './exportRecipe';
import { validateExportRecipe } from './exportRecipeValidation';
import {
  isFileObject,
  isIntegerIn,
  isListPosition,
  isNonBlankText,
  isNonEmptyText,
  objectEntries,
  optionalList,
  textOr,
  type FileFields,
} from './fileValueChecks';
import { playDirections, tagColors, type FrameTag, type PlayDirection } from './frameTag';
import { checkMaskRuns, decodeMaskRle } from './maskRle';
import { maxCycleStepMs, minCycleStepMs, type Ramp } from './ramp';
import { readMemory, type ReadMemory } from './readMemory';
import { newId } from './recordId';
import type { SavedSelection } from './savedSelection';
import type { Slice } from './slice';
import { carriedBytes, decodeStoredBytes, isStoredBytesText } from './storedImages';
import type { Terrain } from './terrain';
import { deformerParamsFromFile } from './tweenSpansFromFile';
import { orderMirrors } from '../raster/symmetry';
import { minTerrainTile, validateTerrainSize } from '../raster/terrainValidation';

/*
 * The side records of a version 4 to 6 record. Each list keeps the entries
 * that pass their tests and drops the rest without a word, so that one
 * damaged record costs only itself.
 */

/** Only the entries that are objects; lists of these kinds drop anything else. */
function objectsOf(fields: FileFields, key: string): FileFields[] {
  return optionalList(fields, key).filter(isFileObject);
}

/**
 * The deformer library with its ids as stored. An entry without an id or a
 * name, or whose parameters a warp could not run, is dropped.
 */
export function deformersFromFile(value: unknown): Deformer[] {
  const deformers: Deformer[] = [];
  for (const entry of Array.isArray(value) ? value : []) {
    if (!isFileObject(entry) || !isNonEmptyText(entry.id) || typeof entry.name !== 'string') continue;
    const params = deformerParamsFromFile(entry.params);
    if (params) deformers.push({ id: entry.id, name: entry.name, params });
  }
  return deformers;
}

/** The stored meta record, or an empty one. */
export function metaFromFile(value: unknown): DocMeta {
  return isFileObject(value) ? (cloneJson(value) as DocMeta) : {};
}

export function tagsFromFile(fields: FileFields, frames: readonly Frame[]): FrameTag[] {
  const tags: FrameTag[] = [];
  for (const entry of objectEntries(optionalList(fields, 'tags'), 'tags')) {
    const { name, from, to } = entry;
    if (!isListPosition(from, frames.length) || !isListPosition(to, frames.length) || !isNonEmptyText(name)) continue;
    tags.push({
      id: newId('tag'),
      name,
      fromFrameId: frames[from].id,
      toFrameId: frames[to].id,
      direction: textOr(entry.direction, 'forward') as PlayDirection,
      color: textOr(entry.color, tagColors[tags.length % tagColors.length]),
    });
  }
  return tags;
}

function isRampIndexList(value: unknown, paletteLength: number): value is number[] {
  return (
    Array.isArray(value) &&
    value.length >= 2 &&
    value.every((slot) => isIntegerIn(slot, 1, paletteLength - 1)) &&
    new Set(value).size === value.length
  );
}

export function rampsFromFile(fields: FileFields, paletteLength: number): Ramp[] {
  const ramps: Ramp[] = [];
  for (const entry of objectsOf(fields, 'ramps')) {
    if (!isNonEmptyText(entry.name) || !isRampIndexList(entry.indices, paletteLength)) continue;
    const ramp: Ramp = { id: newId('ramp'), name: entry.name, indices: entry.indices.slice() };
    const cycle = entry.cycle;
    if (
      isFileObject(cycle) &&
      isIntegerIn(cycle.stepMs, minCycleStepMs, maxCycleStepMs) &&
      playDirections.includes(cycle.direction as PlayDirection)
    ) {
      ramp.cycle = { stepMs: cycle.stepMs, direction: cycle.direction as PlayDirection, enabled: cycle.enabled === true };
    }
    ramps.push(ramp);
  }
  return ramps;
}

export function slicesFromFile(fields: FileFields): Slice[] {
  const slices: Slice[] = [];
  const names = new Set<string>();
  for (const entry of objectsOf(fields, 'slices')) {
    const { name, x, y, w, h } = entry;
    if (!isNonBlankText(name) || !Number.isInteger(x) || !Number.isInteger(y)) continue;
    if (!isIntegerIn(w, 1, Infinity) || !isIntegerIn(h, 1, Infinity)) continue;
    const trimmed = name.trim();
    if (names.has(trimmed)) continue;
    names.add(trimmed);
    slices.push({ id: newId('slice'), name: trimmed, x: x as number, y: y as number, w, h, export: entry.export !== false });
  }
  return slices;
}

/**
 * The saved selections whose names and run lengths hold. A mask is held at
 * canvas size, so the runs are checked and every mask claimed before the
 * first one is spread out.
 */
export function selectionsFromFile(
  fields: FileFields,
  width: number,
  height: number,
  memory: ReadMemory = readMemory(),
): SavedSelection[] {
  const pixelCount = width * height;
  const names = new Set<string>();
  const taken: { name: string; runs: unknown }[] = [];
  for (const entry of objectsOf(fields, 'selections')) {
    if (!isNonBlankText(entry.name)) continue;
    const name = entry.name.trim();
    if (names.has(name)) continue;
    const checked = checkMaskRuns(entry.rle, pixelCount);
    if (!('anySelected' in checked) || !checked.anySelected) continue;
    names.add(name);
    taken.push({ name, runs: entry.rle });
  }
  memory.claim(taken.length * pixelCount);
  return taken.map(({ name, runs }) => ({ id: newId('sel'), name, mask: decodeMaskRle(runs, pixelCount)! }));
}

/**
 * The stored terrains after those migrated from terrain layers. A terrain
 * needs an even tile of at least 4 (and no wider than a canvas can be),
 * whole base coordinates and a grid of 1..256 on each side; whether its base
 * holds is left to assembly. Every grid is claimed before the first is decoded.
 */
export function terrainsFromFile(fields: FileFields, takenBefore: number, memory: ReadMemory = readMemory()): Terrain[] {
  const taken: { terrain: Omit<Terrain, 'cells'>; cells: string | DecodedBase64Text }[] = [];
  for (const entry of objectsOf(fields, 'terrains')) {
    const { tile, baseLayerId, baseX, baseY, cols, rows, cells } = entry;
    if (!isIntegerIn(tile, minTerrainTile, maxCanvasSide) || tile % 2 !== 0) continue;
    if (!Number.isInteger(baseX) || !Number.isInteger(baseY) || typeof baseLayerId !== 'string') continue;
    if (validateTerrainSize(cols, rows) !== null || !isStoredBytesText(cells)) continue;
    const name = isNonBlankText(entry.name) ? entry.name.trim() : `Terrain ${takenBefore + taken.length + 1}`;
    taken.push({
      terrain: {
        id: newId('terrain'),
        name,
        tile,
        baseLayerId,
        baseX: baseX as number,
        baseY: baseY as number,
        cols: cols as number,
        rows: rows as number,
      },
      cells,
    });
  }
  for (const { terrain, cells } of taken) {
    memory.claim(terrain.cols * terrain.rows, carriedBytes(cells, terrain.cols * terrain.rows));
  }
  return taken.map(({ terrain, cells }) => ({
    ...terrain,
    cells: decodeStoredBytes(cells, terrain.cols * terrain.rows, 'terrain cells'),
  }));
}

/** The recipes that validate, in their stored form; a later one with a taken name is dropped. */
export function exportRecipesFromFile(fields: FileFields): ExportRecipe[] {
  const recipes = new Map<string, ExportRecipe>();
  for (const entry of objectsOf(fields, 'exports')) {
    const checked = validateExportRecipe(entry);
    if (checked.ok && !recipes.has(checked.recipe.name)) recipes.set(checked.recipe.name, checked.recipe);
  }
  return [...recipes.values()];
}

export function agentFromFile(value: unknown): AgentActivity | undefined {
  if (!isFileObject(value) || !isIntegerIn(value.ops, 1, Infinity)) return undefined;
  if (!isNonEmptyText(value.firstAt) || !isNonEmptyText(value.lastAt)) return undefined;
  return { ops: value.ops, firstAt: value.firstAt, lastAt: value.lastAt };
}

export function symmetryFromFile(value: unknown, width: number, height: number): Symmetry | undefined {
  if (!isFileObject(value) || !Array.isArray(value.mirrors)) return undefined;
  if (!isIntegerIn(value.ax2, 0, 2 * width) || !isIntegerIn(value.by2, 0, 2 * height)) return undefined;
  return { ax2: value.ax2, by2: value.by2, mirrors: orderMirrors(value.mirrors) };
}
