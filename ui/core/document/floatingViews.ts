import { isFileObject, isNonEmptyText, type FileFields } from './fileValueChecks';
import { roundHalfUp } from '../raster/roundHalfUp';

/*
 * The floating windows of a document's tab, which the save step keeps in the
 * file's `floats` list. They are view state of the stage: the document reader
 * ignores them and `readFloatingViews` reads them, dropping any it cannot use.
 */

export type QuarterTurns = 0 | 1 | 2 | 3;

/** What every floating view has, in the file and in the window. */
export interface FloatingViewRecordBase {
  /** Window position. */
  x: number;
  y: number;
  /** Above 0. */
  zoom: number;
  pinned: boolean;
  rot: QuarterTurns;
  flipH: boolean;
  flipV: boolean;
  /** Shown only while its tab is active. */
  tabOnly: boolean;
}

/** A floating view of the document itself. */
export interface DocFloatingViewRecord extends FloatingViewRecordBase {
  kind: 'doc';
  /** The frame shown, by position. */
  frameIdx: number;
  /** The view's size; both or neither. */
  viewW?: number;
  viewH?: number;
  panX?: number;
  panY?: number;
  /** Present when the view chose its colours: a variant id, or null for the base colours. */
  variantId?: string | null;
  tiled?: boolean;
  /** false: the view keeps its own frame rather than following the current one. */
  sync: boolean;
}

/** How a reference image lies on the canvas as an underlay or overlay. */
export interface PlacedReference {
  x: number;
  y: number;
  scale: number;
  /** 0.05..1. */
  opacity: number;
  above: boolean;
  desaturate: boolean;
  visible: boolean;
}

/** A reference image window. */
export interface ImageFloatingViewRecord extends FloatingViewRecordBase {
  kind: 'image';
  name: string;
  smooth: boolean;
  /** Base64 of the image's PNG file. */
  png: string;
  placed?: PlacedReference;
}

/** A window that shows one terrain's grid. */
export interface TerrainFloatingViewRecord extends FloatingViewRecordBase {
  kind: 'terrain';
  /** The terrain's position in the document's terrain list. */
  terrain: number;
}

export type FloatingViewRecord = DocFloatingViewRecord | ImageFloatingViewRecord | TerrainFloatingViewRecord;

const minPlacedOpacity = 0.05;
const defaultPlacedOpacity = 0.5;

function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

function baseFromFile(entry: FileFields & { x: number; y: number; zoom: number }): FloatingViewRecordBase {
  const { rot } = entry;
  return {
    x: entry.x,
    y: entry.y,
    zoom: entry.zoom,
    pinned: entry.pinned === true,
    rot: rot === 1 || rot === 2 || rot === 3 ? rot : 0,
    flipH: entry.flipH === true,
    flipV: entry.flipV === true,
    tabOnly: entry.tabOnly !== false,
  };
}

function docViewFromFile(entry: FileFields, base: FloatingViewRecordBase): DocFloatingViewRecord {
  const { frameIdx, viewW, viewH, panX, panY, variantId, tiled } = entry;
  const view: DocFloatingViewRecord = {
    kind: 'doc',
    ...base,
    frameIdx: isFiniteNumber(frameIdx) ? Math.max(0, Math.floor(frameIdx)) : 0,
    sync: entry.sync !== false,
  };
  if (isFiniteNumber(viewW) && isFiniteNumber(viewH) && viewW > 0 && viewH > 0) {
    view.viewW = roundHalfUp(viewW);
    view.viewH = roundHalfUp(viewH);
  }
  if (isFiniteNumber(panX)) view.panX = roundHalfUp(panX);
  if (isFiniteNumber(panY)) view.panY = roundHalfUp(panY);
  if (typeof variantId === 'string' || variantId === null) view.variantId = variantId;
  if (typeof tiled === 'boolean') view.tiled = tiled;
  return view;
}

function placedFromFile(value: unknown): PlacedReference | undefined {
  if (!isFileObject(value) || !isFiniteNumber(value.x) || !isFiniteNumber(value.y)) return undefined;
  if (!isFiniteNumber(value.scale) || value.scale <= 0) return undefined;
  const { opacity } = value;
  return {
    x: value.x,
    y: value.y,
    scale: value.scale,
    opacity: isFiniteNumber(opacity) ? Math.min(1, Math.max(minPlacedOpacity, opacity)) : defaultPlacedOpacity,
    above: value.above === true,
    desaturate: value.desaturate === true,
    visible: value.visible !== false,
  };
}

function imageViewFromFile(entry: FileFields, base: FloatingViewRecordBase): ImageFloatingViewRecord | null {
  if (!isNonEmptyText(entry.png)) return null;
  const view: ImageFloatingViewRecord = {
    kind: 'image',
    ...base,
    name: typeof entry.name === 'string' ? entry.name : 'image',
    smooth: entry.smooth !== false,
    png: entry.png,
  };
  const placed = placedFromFile(entry.placed);
  if (placed) view.placed = placed;
  return view;
}

function floatingViewFromFile(entry: unknown): FloatingViewRecord | null {
  if (!isFileObject(entry) || !isFiniteNumber(entry.x) || !isFiniteNumber(entry.y)) return null;
  if (!isFiniteNumber(entry.zoom) || entry.zoom <= 0) return null;
  const base = baseFromFile(entry as FileFields & { x: number; y: number; zoom: number });
  switch (entry.kind) {
    case 'doc':
      return docViewFromFile(entry, base);
    case 'image':
      return imageViewFromFile(entry, base);
    case 'terrain':
      return Number.isInteger(entry.terrain) && (entry.terrain as number) >= 0
        ? { kind: 'terrain', ...base, terrain: entry.terrain as number }
        : null;
    default:
      return null;
  }
}

/** The floating views a parsed record keeps in `floats`, each with `kind` first; never fails. */
export function readFloatingViews(record: unknown): FloatingViewRecord[] {
  const floats = isFileObject(record) ? record.floats : undefined;
  if (!Array.isArray(floats)) return [];
  return floats.flatMap((entry) => {
    const view = floatingViewFromFile(entry);
    return view ? [view] : [];
  });
}
