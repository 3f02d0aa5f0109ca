import type { Clip, Placement } from './clip';
import { cloneJson } from './cloneJson';
import type { CelMap, Document, Frame } from './document';
import { cloneExportRecipe } from './exportRecipe';
import type { Layer } from './layer';
import { clonePalette } from './palette';
import { cloneRamp } from './ramp';
import { cloneTerrain } from './terrain';
import type { TweenPath, TweenSpan } from './tweenSpan';

export function clonePath(path: TweenPath): TweenPath {
  return { ...path, points: path.points.map((point) => ({ ...point })) };
}

export function clonePlacement(placement: Placement): Placement {
  const copy = { ...placement };
  if (placement.path) copy.path = clonePath(placement.path);
  return copy;
}

export function cloneLayers(layers: readonly Layer[]): Layer[] {
  return layers.map((layer) => {
    const copy = { ...layer };
    if (layer.outline) copy.outline = { ...layer.outline };
    if (layer.placement) copy.placement = clonePlacement(layer.placement);
    return copy;
  });
}

export function cloneFrames(frames: readonly Frame[]): Frame[] {
  return frames.map((frame) => {
    const copy = { ...frame };
    if (frame.layerOrder) copy.layerOrder = frame.layerOrder.slice();
    return copy;
  });
}

/**
 * Copies every cel. Each pixel buffer is copied once per image id and shared
 * by every cel of that image, so linked cels stay linked in the copy and
 * apart from the source.
 */
export function cloneCelMap(cels: CelMap): CelMap {
  const buffers = new Map<string, Uint8Array>();
  const copy: CelMap = new Map();
  for (const [key, cel] of cels) {
    let pixels = buffers.get(cel.imageId);
    if (!pixels) {
      pixels = cel.pixels.slice();
      buffers.set(cel.imageId, pixels);
    }
    copy.set(key, { ...cel, pixels });
  }
  return copy;
}

export function cloneClip(clip: Clip): Clip {
  return { ...clip, frames: cloneFrames(clip.frames), layers: cloneLayers(clip.layers), cels: cloneCelMap(clip.cels) };
}

function cloneTween(span: TweenSpan): TweenSpan {
  const copy = { ...span };
  // Parameters may come from a file unchecked, so they are copied without assuming a shape.
  if (span.params !== undefined) copy.params = cloneJson(span.params);
  if (span.path) copy.path = clonePath(span.path);
  if (span.wave) copy.wave = { ...span.wave };
  if (span.loop) copy.loop = { ...span.loop };
  return copy;
}

/**
 * An independent deep copy that keeps every id and shares nothing mutable
 * with the source. Only the document's own fields are carried over.
 */
export function cloneDocument(document: Document): Document {
  const copy: Document = {
    width: document.width,
    height: document.height,
    palette: clonePalette(document.palette),
    layers: cloneLayers(document.layers),
    frames: cloneFrames(document.frames),
    cels: cloneCelMap(document.cels),
    // The library is stored as it came, so each entry is copied without assuming a shape.
    deformers: document.deformers.map((deformer) => cloneJson(deformer)),
    tweens: document.tweens.map(cloneTween),
    tags: document.tags.map((tag) => ({ ...tag })),
    ramps: document.ramps.map(cloneRamp),
    slices: document.slices.map((slice) => ({ ...slice })),
    selections: (document.selections ?? []).map((selection) => ({ ...selection, mask: selection.mask.slice() })),
    terrains: (document.terrains ?? []).map(cloneTerrain),
    clips: (document.clips ?? []).map(cloneClip),
    meta: { ...document.meta },
  };
  if (document.symmetry) copy.symmetry = { ...document.symmetry, mirrors: document.symmetry.mirrors.slice() };
  if (document.tile) copy.tile = document.tile;
  if (document.agent) copy.agent = { ...document.agent };
  if (document.exports) copy.exports = document.exports.map(cloneExportRecipe);
  return copy;
}
