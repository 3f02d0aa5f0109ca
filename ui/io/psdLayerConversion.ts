import type { Layer as PsdLayer } from 'ag-psd';
import { labelColorForKey } from '../core/raster/labelColors';
import type { ConvertedLayer } from './convertedLayer';
import type { ImportReportItem } from './importReport';
import {
  applyMask,
  blankPicture,
  compositeOver,
  hasEnabledMask,
  placedLayerPicture,
  shiftedPicture,
  type PictureCanvas,
} from './psdLayerPictures';

/** The frames of a PSD animation: each frame id's position in the document's frame list. */
export interface PsdFrames {
  positionOf: ReadonlyMap<number, number>;
  count: number;
}

export interface ConversionContext extends PictureCanvas {
  report: ImportReportItem[];
}

/** A layer as it shows in one frame. */
interface FrameState {
  visible: boolean;
  dx: number;
  dy: number;
}

function layerName(layer: PsdLayer): string {
  return layer.name ?? 'Layer';
}

/** The fields every converted layer takes from the file's layer; reports a blend mode it drops. */
function commonFields(layer: PsdLayer, context: ConversionContext): Omit<ConvertedLayer, 'visible'> {
  const name = layerName(layer);
  if (layer.blendMode && layer.blendMode !== 'normal' && layer.blendMode !== 'pass through') {
    context.report.push({ kind: 'normalizedBlend', name, blendMode: layer.blendMode });
  }
  const fields: Omit<ConvertedLayer, 'visible'> = {
    name,
    opacity: typeof layer.opacity === 'number' ? layer.opacity : 1,
    clipped: layer.clipping === true,
  };
  const label = layer.layerColor ? labelColorForKey(layer.layerColor) : undefined;
  if (label) fields.label = label;
  return fields;
}

/** An image layer's picture on the canvas with its mask applied; null when it shows nothing. */
function maskedPicture(layer: PsdLayer, context: ConversionContext): Uint8Array | null {
  const picture = placedLayerPicture(layer, context);
  if (picture && hasEnabledMask(layer)) applyMask(picture, layer.mask, context);
  return picture;
}

/**
 * A masked group as one picture: its visible children put over each other bottom to top (their
 * opacity left out, nested groups flattened the same way), then the group's mask; null when
 * nothing of it shows.
 */
function flattenedGroupPicture(group: PsdLayer, context: ConversionContext): Uint8Array | null {
  let out: Uint8Array | null = null;
  for (const child of group.children ?? []) {
    if (child.hidden) continue;
    const picture = child.children ? flattenedGroupPicture(child, context) : maskedPicture(child, context);
    if (!picture) continue;
    if (out) compositeOver(out, picture);
    else {
      out = blankPicture(context);
      out.set(picture);
    }
  }
  if (out && hasEnabledMask(group)) applyMask(out, group.mask, context);
  return out;
}

/** The one picture a masked group becomes, with its report items; null when it shows nothing. */
function flattenGroup(group: PsdLayer, context: ConversionContext): Uint8Array | null {
  const name = layerName(group);
  context.report.push({ kind: 'flattenedGroup', name, childCount: group.children?.length ?? 0 });
  if (group.clipping) context.report.push({ kind: 'clippingIgnored', name });
  return flattenedGroupPicture(group, context);
}

/** The file's layer tree as still layers (hidden layers included). */
export function convertStillLayers(layers: readonly PsdLayer[], context: ConversionContext): ConvertedLayer[] {
  const out: ConvertedLayer[] = [];
  for (const layer of layers) {
    const fields = commonFields(layer, context);
    const visible = !layer.hidden;
    if (layer.children && !hasEnabledMask(layer)) {
      const children = convertStillLayers(layer.children, context);
      out.push({ ...fields, visible, children, collapsed: layer.opened === false });
      continue;
    }
    const image = layer.children ? flattenGroup(layer, context) : maskedPicture(layer, context);
    if (layer.children) fields.clipped = false;
    if (!image) {
      if (!layer.children) context.report.push({ kind: 'skippedLayer', name: fields.name });
      continue;
    }
    out.push({ ...fields, visible, image });
  }
  return out;
}

/** How the layer shows in each frame, from its own visibility and its per-frame entries. */
function frameStates(layer: PsdLayer, frames: PsdFrames, context: ConversionContext): FrameState[] {
  // Many layers over many frames cost memory even without pictures.
  context.budget.charge(frames.count * 16);
  let current: FrameState = { visible: !layer.hidden, dx: 0, dy: 0 };
  const states = Array.from({ length: frames.count }, () => current);
  let opacityReported = false;
  for (const entry of layer.animationFrames ?? []) {
    if (typeof entry.enable === 'boolean') current = { ...current, visible: entry.enable };
    if (entry.offset) {
      current = { ...current, dx: Math.round(entry.offset.x) || 0, dy: Math.round(entry.offset.y) || 0 };
    }
    if (typeof entry.opacity === 'number' && entry.opacity < 1 && !opacityReported) {
      context.report.push({ kind: 'frameOpacityDropped', name: layerName(layer) });
      opacityReported = true;
    }
    for (const id of entry.frames ?? []) {
      const position = frames.positionOf.get(id);
      if (position !== undefined) states[position] = current;
    }
  }
  return states;
}

/** Per frame, the picture shown: none where the layer is off, the picture moved by the frame's offset. */
function framePictures(picture: Uint8Array, states: readonly FrameState[], context: ConversionContext) {
  const shifted = new Map<string, Uint8Array>();
  return states.map((state) => {
    if (!state.visible) return null;
    if (state.dx === 0 && state.dy === 0) return picture;
    const key = `${state.dx},${state.dy}`;
    let moved = shifted.get(key);
    if (!moved) {
      moved = shiftedPicture(picture, state.dx, state.dy, context);
      shifted.set(key, moved);
    }
    return moved;
  });
}

/**
 * The file's layer tree over the animation's frames: every image layer gets its picture per frame
 * where it (and every group above it) is switched on. A layer switched off in every frame keeps its
 * picture as a hidden layer, so nothing of the file is lost.
 */
export function convertAnimatedLayers(
  layers: readonly PsdLayer[],
  frames: PsdFrames,
  context: ConversionContext,
  parentVisible: readonly boolean[] = new Array<boolean>(frames.count).fill(true),
): ConvertedLayer[] {
  const out: ConvertedLayer[] = [];
  for (const layer of layers) {
    const fields = commonFields(layer, context);
    const states = frameStates(layer, frames, context).map((state, k) => ({
      ...state,
      visible: state.visible && parentVisible[k],
    }));
    const shownSomewhere = states.some((state) => state.visible);
    if (layer.children && !hasEnabledMask(layer)) {
      const visibleFrames = states.map((state) => state.visible);
      // A group off in every frame passes no visibility down, so its children keep their pictures.
      const children = convertAnimatedLayers(
        layer.children,
        frames,
        context,
        shownSomewhere ? visibleFrames : new Array<boolean>(frames.count).fill(true),
      );
      out.push({ ...fields, visible: shownSomewhere, children, collapsed: layer.opened === false });
      continue;
    }
    const picture = layer.children ? flattenGroup(layer, context) : maskedPicture(layer, context);
    if (layer.children) fields.clipped = false;
    if (!picture) {
      if (!layer.children) context.report.push({ kind: 'skippedLayer', name: fields.name });
      continue;
    }
    if (!shownSomewhere) {
      out.push({ ...fields, visible: false, image: picture });
      continue;
    }
    const stillStates = layer.children ? states.map((state) => ({ ...state, dx: 0, dy: 0 })) : states;
    out.push({ ...fields, visible: true, frames: framePictures(picture, stillStates, context) });
  }
  return out;
}
