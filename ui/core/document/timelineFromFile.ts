import { celKey } from './cel';
import type { Placement } from './clip';
import type { CelMap, Frame } from './document';
import { defaultFrameDurationMs } from './createDocument';
import {
  isFileObject,
  isIntegerIn,
  isListPosition,
  isNonEmptyText,
  objectEntries,
  textOr,
  type FileFields,
} from './fileValueChecks';
import type { Layer } from './layer';
import { normalizeLayerOrder } from './layerOrder';
import { newId } from './recordId';
import type { StoredImages } from './storedImages';
import type { Easing, TweenPath } from './tweenSpan';
import { isValidLayerOutline } from '../raster/layerOutline';
import { validateTweenPath } from '../raster/validateTweenPath';

/*
 * The frames, layers and cels of a version 4 to 6 record, read alike for the
 * document and for each part. Frame ids are made anew; frames are found by
 * their position in the list that the record belongs to.
 */

/** A stored duration when it is a number; a frame without one plays for the default time. */
export function frameDurationFromFile(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : defaultFrameDurationMs;
}

/** The frames read, or the one default frame in place of none. */
export function framesOrDefault(frames: Frame[]): Frame[] {
  return frames.length > 0 ? frames : [{ id: newId('frame'), durationMs: defaultFrameDurationMs }];
}

/** A stored opacity when it is a number, else fully opaque. */
export function layerOpacityFromFile(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 1;
}

/**
 * New frames for the stored ones, each keeping the text entries of its
 * stored layer order until `settleLayerOrders` resolves them. No frames give
 * one frame of the default duration.
 */
export function framesFromFile(value: unknown, key: string): Frame[] {
  const frames = objectEntries(Array.isArray(value) ? value : [], key).map((entry) => {
    const frame: Frame = { id: newId('frame'), durationMs: frameDurationFromFile(entry.durationMs) };
    if (Array.isArray(entry.layerOrder)) {
      frame.layerOrder = entry.layerOrder.filter((id): id is string => typeof id === 'string');
    }
    return frame;
  });
  return framesOrDefault(frames);
}

export function easingFromFile(value: unknown): Easing {
  return textOr(value, 'linear') as Easing;
}

/** A copy of a stored motion path, or null when it has too few or too many points or a point that is not finite. */
export function tweenPathFromFile(value: unknown): TweenPath | null {
  if (validateTweenPath(value) !== null) return null;
  const path = value as { points: { x: number; y: number }[]; smooth?: unknown; closed?: unknown };
  return {
    points: path.points.map((point) => ({ x: point.x, y: point.y })),
    smooth: path.smooth !== false,
    closed: path.closed === true,
  };
}

/** The placement of a stored part layer, or null when it does not hold against the frames of its list. */
function placementFromFile(value: unknown, frames: readonly Frame[]): Placement | null {
  if (!isFileObject(value) || !isNonEmptyText(value.clipId)) return null;
  const { from, to, phase, repeat, x, y } = value;
  if (!isListPosition(from, frames.length) || !isListPosition(to, frames.length)) return null;
  if (!isIntegerIn(phase, 0, Infinity) || !(repeat === 'loop' || isIntegerIn(repeat, 1, Infinity))) return null;
  if (!Number.isInteger(x) || !Number.isInteger(y)) return null;
  const placement: Placement = {
    clipId: value.clipId,
    fromFrameId: frames[from].id,
    toFrameId: frames[to].id,
    phase,
    repeat,
    x: x as number,
    y: y as number,
    easing: easingFromFile(value.easing),
  };
  if (value.path != null) {
    const path = tweenPathFromFile(value.path);
    if (!path) return null;
    placement.path = path;
  }
  return placement;
}

/**
 * A layer of a stored list. A part layer whose placement does not hold, and
 * any kind but group and part, is read as an image layer; an outline that
 * does not fit the palette is dropped.
 */
export function layerFromFile(entry: FileFields, frames: readonly Frame[], paletteLength: number): Layer {
  const layer: Layer = {
    id: isNonEmptyText(entry.id) ? entry.id : newId('layer'),
    name: textOr(entry.name, ''),
    visible: Boolean(entry.visible),
    opacity: layerOpacityFromFile(entry.opacity),
  };
  if (entry.kind === 'group') {
    layer.kind = 'group';
  } else if (entry.kind === 'clip') {
    const placement = placementFromFile(entry.placement, frames);
    if (placement) {
      layer.kind = 'clip';
      layer.placement = placement;
    }
  }
  if (typeof entry.parentId === 'string') layer.parentId = entry.parentId;
  if (entry.collapsed) layer.collapsed = true;
  if (typeof entry.label === 'string') layer.label = entry.label;
  if (entry.locked) layer.locked = true;
  if (entry.alphaLocked) layer.alphaLocked = true;
  if (entry.clipped) layer.clipped = true;
  if (isValidLayerOutline(entry.outline, paletteLength)) {
    const { color, width, shape, place } = entry.outline;
    layer.outline = { color, width, shape, place };
  }
  return layer;
}

/**
 * The layers of one stored list with an id each of its own. Cels are keyed
 * by layer id, so a later layer that repeats an earlier one's id would take
 * over its cels: it gets a new id instead, keeping its own cels, and
 * references by id (parents, orders, spans) go on naming the first.
 */
export function renewRepeatedLayerIds(layers: Layer[]): Layer[] {
  const taken = new Set<string>();
  for (const layer of layers) {
    if (taken.has(layer.id)) layer.id = newId('layer');
    taken.add(layer.id);
  }
  return layers;
}

/** A stored cel whose layer, frame and image positions all resolve. */
export interface ResolvedCelEntry {
  layer: number;
  frame: number;
  image: number;
}

/**
 * The cels of a stored list, each naming its layer, frame and image by
 * position; an entry that does not resolve is dropped, and a later entry for
 * the same layer and frame replaces an earlier one. `divert` may take an
 * entry for itself (a terrain layer's cells), which then makes no cel.
 * Every image a cel names is claimed before the first is decoded; an image
 * that no cel names is never decoded.
 */
export function celsFromFile(
  value: unknown[],
  layers: readonly Layer[],
  frames: readonly Frame[],
  images: StoredImages,
  divert: (entry: ResolvedCelEntry) => boolean = () => false,
): CelMap {
  const resolved: ResolvedCelEntry[] = [];
  for (const entry of objectEntries(value, 'cels')) {
    const { layer, frame, image } = entry;
    if (!isListPosition(layer, layers.length) || !isListPosition(frame, frames.length)) continue;
    if (!isListPosition(image, images.count) || divert({ layer, frame, image })) continue;
    images.reserve(image);
    resolved.push({ layer, frame, image });
  }
  const cels: CelMap = new Map();
  for (const { layer, frame, image } of resolved) {
    const layerId = layers[layer].id;
    const frameId = frames[frame].id;
    const { imageId, pixels } = images.image(image);
    cels.set(celKey(layerId, frameId), { layerId, frameId, imageId, pixels });
  }
  return cels;
}

/** Resolves each frame's stored order against the final layers; an order that changes nothing is not kept. */
export function settleLayerOrders(frames: Frame[], layers: Layer[]): void {
  for (const frame of frames) {
    const order = normalizeLayerOrder(layers, frame.layerOrder);
    if (order) frame.layerOrder = order;
    else delete frame.layerOrder;
  }
}
