import type { FloatingViewRecordBase, PlacedReference, QuarterTurns } from '../core/document/floatingViews';
import { roundHalfUp } from '../core/raster/roundHalfUp';
import { flipOrientationDiagonal } from '../editor/viewOrientation';

/*
 * The floating windows over the stage, as one list for the whole editor window: previews of tabs,
 * reference pictures and terrain views. Every action is a pure function from the list to the next
 * list; an action that names a view it cannot find (or a view of another kind) returns the list
 * unchanged, the same object, so callers can tell nothing happened.
 */

interface FloatingViewBase extends FloatingViewRecordBase {
  /** "float-{n}", unique for the run. */
  id: string;
  tabId: string;
}

/** A live preview of a document tab. */
export interface DocFloatView extends FloatingViewBase {
  kind: 'doc';
  frameIdx: number;
  autoplay: boolean;
  /** false: keeps its own frame instead of following the canvas; absent means synced. */
  sync?: false;
  viewW?: number;
  viewH?: number;
  panX?: number;
  panY?: number;
  /** Absent follows the active variant; null shows the base colours. */
  variantId?: string | null;
  tiled?: boolean;
}

/** A reference picture, as a window or laid on the canvas. */
export interface ImageFloatView extends FloatingViewBase {
  kind: 'image';
  name: string;
  source: HTMLCanvasElement;
  width: number;
  height: number;
  smooth: boolean;
  placed?: PlacedReference | null;
  /** Laid there by an agent's reference call. */
  fromAgent?: boolean;
}

/** A view of one terrain's grid. */
export interface TerrainFloatView extends FloatingViewBase {
  kind: 'terrain';
  terrainId: string;
}

export type FloatingView = DocFloatView | ImageFloatView | TerrainFloatView;
export type FloatKind = FloatingView['kind'];
export type FloatList = readonly FloatingView[];

/** A view as `restoreFloats` takes it: everything but the id and the tab. */
export type RestoredFloat =
  | Omit<DocFloatView, 'id' | 'tabId'>
  | Omit<ImageFloatView, 'id' | 'tabId'>
  | Omit<TerrainFloatView, 'id' | 'tabId'>;

export const zoomRanges: Readonly<Record<FloatKind, { min: number; max: number }>> = {
  doc: { min: 1, max: 20 },
  image: { min: 0.05, max: 8 },
  terrain: { min: 0.5, max: 8 },
};

export const terrainViewMinZoom = zoomRanges.terrain.min;
/** The smallest side of a preview's view box. */
export const minViewBox = 32;

let floatCounter = 0;

/** The next view id; ids are never reused within a run. */
export function nextFloatId(): string {
  floatCounter += 1;
  return `float-${floatCounter}`;
}

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));
const twoDecimals = (value: number) => Math.round(value * 100) / 100;

const orientationBase = { pinned: false, rot: 0 as QuarterTurns, flipH: false, flipV: false };

/** The list with one view changed; the same list when the id is missing or of another kind. */
function update<View extends FloatingView>(
  list: FloatList,
  id: string,
  kinds: readonly FloatKind[] | null,
  change: (view: View) => View,
): FloatList {
  const index = list.findIndex((view) => view.id === id && (kinds === null || kinds.includes(view.kind)));
  if (index < 0) return list;
  const next = list.slice();
  next[index] = change(list[index] as View);
  return next;
}

export function addFloat(
  list: FloatList,
  tabId: string,
  x: number,
  y: number,
  zoom: number,
  frameIdx = 0,
  autoplay = false,
  tabOnly = false,
  sync?: boolean,
  view?: { w: number; h: number },
): FloatList {
  const float: DocFloatView = { id: nextFloatId(), kind: 'doc', tabId, x, y, zoom, ...orientationBase, tabOnly, frameIdx, autoplay };
  if (sync === false) float.sync = false;
  if (view) {
    float.viewW = Math.max(minViewBox, roundHalfUp(view.w));
    float.viewH = Math.max(minViewBox, roundHalfUp(view.h));
  }
  return [...list, float];
}

/** A new reference picture of a tab: its own size, smooth, shown only with its tab. */
function imageView(tabId: string, name: string, source: HTMLCanvasElement, x: number, y: number, zoom: number): ImageFloatView {
  return { id: nextFloatId(), kind: 'image', tabId, x, y, zoom, ...orientationBase, tabOnly: true, name, source, width: source.width, height: source.height, smooth: true };
}

export function addImageFloat(list: FloatList, tabId: string, name: string, source: HTMLCanvasElement, x: number, y: number, zoom: number): FloatList {
  return [...list, imageView(tabId, name, source, x, y, zoom)];
}

export function addTerrainFloat(list: FloatList, tabId: string, terrainId: string, x: number, y: number, zoom: number): FloatList {
  const existing = list.find((view) => view.kind === 'terrain' && view.tabId === tabId && view.terrainId === terrainId);
  if (existing) return [...list.filter((view) => view !== existing), existing];
  return [...list, { id: nextFloatId(), kind: 'terrain', tabId, x, y, zoom, ...orientationBase, tabOnly: true, terrainId }];
}

export function pruneTerrainFloats(list: FloatList, tabId: string, terrainIds: ReadonlySet<string>): FloatList {
  const kept = list.filter((view) => !(view.kind === 'terrain' && view.tabId === tabId && !terrainIds.has(view.terrainId)));
  return kept.length === list.length ? list : kept;
}

export function restoreFloats(list: FloatList, tabId: string, entries: readonly RestoredFloat[]): FloatList {
  if (entries.length === 0) return list;
  return [...list, ...entries.map((entry) => ({ ...entry, id: nextFloatId(), tabId }) as FloatingView)];
}

export function closeFloat(list: FloatList, id: string): FloatList {
  const kept = list.filter((view) => view.id !== id);
  return kept.length === list.length ? list : kept;
}

export function moveFloat(list: FloatList, id: string, x: number, y: number): FloatList {
  return update(list, id, null, (view) => ({ ...view, x, y }));
}

export function setFloatZoom(list: FloatList, id: string, zoom: number, view?: { w: number; h: number }): FloatList {
  return update(list, id, null, (float) => {
    const range = zoomRanges[float.kind];
    const next = { ...float, zoom: clamp(twoDecimals(zoom), range.min, range.max) };
    if (next.kind === 'doc' && next.viewW === undefined && view) {
      next.viewW = Math.max(minViewBox, roundHalfUp(view.w));
      next.viewH = Math.max(minViewBox, roundHalfUp(view.h));
    }
    return next;
  });
}

export function resizeFloatBox(list: FloatList, id: string, w: number, h: number, x?: number, y?: number): FloatList {
  return update<DocFloatView>(list, id, ['doc'], (view) => ({
    ...view,
    viewW: Math.max(minViewBox, roundHalfUp(w)),
    viewH: Math.max(minViewBox, roundHalfUp(h)),
    ...(x !== undefined ? { x } : {}),
    ...(y !== undefined ? { y } : {}),
  }));
}

export function panFloat(list: FloatList, id: string, x: number, y: number): FloatList {
  return update<DocFloatView>(list, id, ['doc'], (view) => ({ ...view, panX: roundHalfUp(x), panY: roundHalfUp(y) }));
}

export function setFloatFrame(list: FloatList, id: string, index: number): FloatList {
  return update<DocFloatView>(list, id, ['doc'], (view) => ({ ...view, frameIdx: Math.max(0, index) }));
}

export function setFloatSync(list: FloatList, id: string, on: boolean, frameIdx?: number): FloatList {
  return update<DocFloatView>(list, id, ['doc'], (view) => {
    const next = { ...view };
    if (on) delete next.sync;
    else {
      next.sync = false;
      if (frameIdx !== undefined) next.frameIdx = Math.max(0, frameIdx);
    }
    return next;
  });
}

export function setFloatVariant(list: FloatList, id: string, variantId?: string | null): FloatList {
  return update<DocFloatView>(list, id, ['doc'], (view) => {
    const next = { ...view };
    if (variantId === undefined) delete next.variantId;
    else next.variantId = variantId;
    return next;
  });
}

export function setFloatTiled(list: FloatList, id: string, tiled: boolean): FloatList {
  return update<DocFloatView>(list, id, ['doc'], (view) => ({ ...view, tiled }));
}

export function setFloatTabOnly(list: FloatList, id: string, tabOnly: boolean): FloatList {
  return update(list, id, ['doc', 'image'], (view) => ({ ...view, tabOnly }));
}

export function setFloatSmooth(list: FloatList, id: string, smooth: boolean): FloatList {
  return update<ImageFloatView>(list, id, ['image'], (view) => ({ ...view, smooth }));
}

/** The tab's placed pictures given up: an agent's is removed, a user's goes back to being a window. */
function withoutPlacedOf(list: FloatList, tabId: string, exceptId?: string): FloatingView[] {
  return list.flatMap((view): FloatingView[] => {
    if (view.kind !== 'image' || view.tabId !== tabId || !view.placed || view.id === exceptId) return [view];
    return view.fromAgent ? [] : [{ ...view, placed: null }];
  });
}

export function placeFloat(list: FloatList, id: string, placement: PlacedReference): FloatList {
  const target = list.find((view) => view.id === id && view.kind === 'image');
  if (!target) return list;
  return withoutPlacedOf(list, target.tabId, id).map((view) => (view.id === id ? { ...view, placed: { ...placement } } : view));
}

export function unplaceFloat(list: FloatList, id: string): FloatList {
  return update<ImageFloatView>(list, id, ['image'], (view) => ({ ...view, placed: null }));
}

export function patchPlacement(list: FloatList, id: string, patch: Partial<PlacedReference>): FloatList {
  const target = list.find((view) => view.id === id);
  if (target?.kind !== 'image' || !target.placed) return list;
  return update<ImageFloatView>(list, id, ['image'], (view) => ({ ...view, placed: { ...view.placed!, ...patch } }));
}

/** Lays an agent's picture on the tab's canvas; the list and the new view's id. */
export function placeReference(
  list: FloatList,
  tabId: string,
  name: string,
  source: HTMLCanvasElement,
  placement: PlacedReference,
): { list: FloatList; id: string } {
  const float: ImageFloatView = { ...imageView(tabId, name, source, 0, 16, 1), placed: { ...placement }, fromAgent: true };
  return { list: [...withoutPlacedOf(list, tabId), float], id: float.id };
}

export function clearReference(list: FloatList, tabId: string): FloatList {
  const hadPlaced = list.some((view) => view.kind === 'image' && view.tabId === tabId && view.placed);
  return hadPlaced ? withoutPlacedOf(list, tabId) : list;
}

/** The tab's first picture laid on the canvas, or null. */
export function placedImageOf(list: FloatList, tabId: string): ImageFloatView | null {
  return (list.find((view) => view.kind === 'image' && view.tabId === tabId && view.placed) as ImageFloatView | undefined) ?? null;
}

export function toggleFloatPin(list: FloatList, id: string): FloatList {
  return update(list, id, null, (view) => ({ ...view, pinned: !view.pinned }));
}

/** Turns the picture the way the user asked, even when it is mirrored once. */
export function rotateFloat(list: FloatList, id: string, delta: number): FloatList {
  return update(list, id, null, (view) => {
    const turn = view.flipH === view.flipV ? delta : -delta;
    return { ...view, rot: ((((view.rot + turn) % 4) + 4) % 4) as QuarterTurns };
  });
}

export function flipFloat(list: FloatList, id: string, axis: 'h' | 'v'): FloatList {
  return update(list, id, null, (view) => (axis === 'h' ? { ...view, flipH: !view.flipH } : { ...view, flipV: !view.flipV }));
}

export function flipFloatDiag(list: FloatList, id: string, diagonal: 'main' | 'anti'): FloatList {
  return update(list, id, null, (view) => ({ ...view, ...flipOrientationDiagonal(view, diagonal) }));
}

export function resetFloatOrient(list: FloatList, id: string): FloatList {
  return update(list, id, null, (view) => ({ ...view, rot: 0, flipH: false, flipV: false }));
}

export function focusFloat(list: FloatList, id: string): FloatList {
  const index = list.findIndex((view) => view.id === id);
  if (index < 0 || index === list.length - 1) return list;
  return [...list.slice(0, index), ...list.slice(index + 1), list[index]];
}

export function pruneFloats(list: FloatList, tabIds: ReadonlySet<string>): FloatList {
  const kept = list.filter((view) => tabIds.has(view.tabId));
  return kept.length === list.length ? list : kept;
}

/** Drawing order: unpinned views first, then pinned ones, each in list order. */
export function stackedFloats(list: FloatList): FloatingView[] {
  return [...list.filter((view) => !view.pinned), ...list.filter((view) => view.pinned)];
}

/** Whether enough of a window (48 px and its 24 px title bar) stays reachable on the stage. */
export function isFloatOnScreen(p: { x: number; y: number }, viewport: { width: number; height: number }, windowWidth: number): boolean {
  return -(windowWidth - 48) <= p.x && p.x <= viewport.width - 48 && p.y >= 0 && p.y <= viewport.height - 24;
}

export function defaultPreviewZoom(w: number, h: number, viewW = w, viewH = h): number {
  const zoom = Math.min(Math.floor(256 / Math.max(w, h)), Math.floor(512 / Math.max(viewW, viewH)));
  return clamp(zoom === 0 ? 1 : zoom, 1, 20);
}

export function defaultImageViewZoom(w: number, h: number): number {
  return clamp(twoDecimals(320 / Math.max(1, w, h)), 0.05, 1);
}

export function defaultTerrainViewZoom(w: number, h: number): number {
  const zoom = Math.floor(384 / Math.max(1, w, h));
  return clamp(zoom === 0 ? 1 : zoom, 1, 8);
}
