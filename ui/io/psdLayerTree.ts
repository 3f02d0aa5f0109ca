import type { Layer as PsdLayer, LayerColor } from 'ag-psd';
import { celKey } from '../core/document/cel';
import type { Document } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { opaqueBounds } from '../core/document/pixelBounds';
import { allZero } from '../core/raster/bytesEqual';
import { labelKeyForColor } from '../core/raster/labelColors';
import { indexPixelsRgba } from './indexPixelsRgba';

/** The fields every PSD layer made of a document layer carries. */
function commonFields(layer: Layer): PsdLayer {
  const fields: PsdLayer = { name: layer.name, hidden: !layer.visible, opacity: layer.opacity };
  const colour = layer.label ? labelKeyForColor(layer.label) : undefined;
  if (colour) fields.layerColor = colour as LayerColor;
  return fields;
}

function clippingField(layer: Layer): PsdLayer {
  return layer.clipped ? { clipping: true } : {};
}

/**
 * A layer's picture, cut to the rectangle of its non-transparent pixels (the writer could only cut
 * it through a canvas), with its place on the canvas; no picture at all when it is empty.
 */
function layerImage(document: Document, pixels: Uint8Array | null): PsdLayer {
  const box = pixels ? opaqueBounds(pixels, document.width, document.height) : null;
  if (!pixels || !box) return { left: 0, top: 0 };
  const rgba = indexPixelsRgba(pixels, document.palette.colors);
  const data = new Uint8ClampedArray(box.w * box.h * 4);
  for (let y = 0; y < box.h; y++) {
    const from = ((box.y + y) * document.width + box.x) * 4;
    data.set(rgba.subarray(from, from + box.w * 4), y * box.w * 4);
  }
  return { left: box.x, top: box.y, imageData: { width: box.w, height: box.h, data } };
}

/** The layers held by a group (or by the root), bottom to top. */
function childrenByParent(document: Document): Map<string | undefined, Layer[]> {
  const children = new Map<string | undefined, Layer[]>();
  for (const layer of document.layers) {
    const siblings = children.get(layer.parentId) ?? [];
    siblings.push(layer);
    children.set(layer.parentId, siblings);
  }
  return children;
}

/** The layer tree of one frame, as the PSD writer takes it. */
export function frameLayerTree(document: Document, frameId: string): PsdLayer[] {
  const children = childrenByParent(document);
  const level = (parentId: string | undefined): PsdLayer[] =>
    (children.get(parentId) ?? []).map((layer) => {
      if (layer.kind === 'group') {
        return { ...commonFields(layer), ...clippingField(layer), opened: !layer.collapsed, children: level(layer.id) };
      }
      const pixels = document.cels.get(celKey(layer.id, frameId))?.pixels ?? null;
      return { ...commonFields(layer), ...clippingField(layer), ...layerImage(document, pixels) };
    });
  return level(undefined);
}

/** One closed group per frame, "Frame k", shown only for the chosen frame. */
export function frameGroupsLayerTree(document: Document, chosenFrame: number): PsdLayer[] {
  return document.frames.map((frame, k) => ({
    name: `Frame ${k + 1}`,
    hidden: k !== chosenFrame,
    opened: false,
    children: frameLayerTree(document, frame.id),
  }));
}

/** Per frame 1..N, whether the layer is on in it. */
function animationFlags(enabled: readonly boolean[]): NonNullable<PsdLayer['animationFrames']> {
  return enabled.map((enable, k) => ({ frames: [k + 1], enable }));
}

/**
 * The layer tree of the whole animation: every layer once, switched on and off per frame (frames
 * numbered from 1). A layer that shows several different images becomes a closed group with one
 * layer per image.
 */
export function animationLayerTree(document: Document): PsdLayer[] {
  const children = childrenByParent(document);
  const frameCount = document.frames.length;
  const imageLayer = (layer: Layer): PsdLayer => {
    // The distinct non-empty images the layer shows, in first-seen order, and where each is shown.
    const shownIn = new Map<string, { pixels: Uint8Array; frames: boolean[] }>();
    document.frames.forEach((frame, k) => {
      const cel = document.cels.get(celKey(layer.id, frame.id));
      if (!cel || allZero(cel.pixels)) return;
      let image = shownIn.get(cel.imageId);
      if (!image) {
        image = { pixels: cel.pixels, frames: new Array<boolean>(frameCount).fill(false) };
        shownIn.set(cel.imageId, image);
      }
      image.frames[k] = true;
    });
    const images = [...shownIn.values()];
    if (images.length <= 1) {
      const shown = images[0]?.frames ?? new Array<boolean>(frameCount).fill(false);
      return {
        ...commonFields(layer),
        hidden: !layer.visible || !shown[0],
        ...clippingField(layer),
        ...layerImage(document, images[0]?.pixels ?? null),
        animationFrames: animationFlags(shown.map((on) => on && layer.visible)),
      };
    }
    return {
      ...commonFields(layer),
      ...clippingField(layer),
      opened: false,
      animationFrames: animationFlags(new Array<boolean>(frameCount).fill(layer.visible)),
      children: images.map((image, j) => ({
        name: `${layer.name} ${j + 1}`,
        hidden: !image.frames[0],
        opacity: 1,
        ...layerImage(document, image.pixels),
        animationFrames: animationFlags(image.frames),
      })),
    };
  };
  const level = (parentId: string | undefined): PsdLayer[] =>
    (children.get(parentId) ?? []).map((layer) =>
      layer.kind === 'group'
        ? {
            ...commonFields(layer),
            opened: !layer.collapsed,
            animationFrames: animationFlags(new Array<boolean>(frameCount).fill(layer.visible)),
            children: level(layer.id),
          }
        : imageLayer(layer),
    );
  return level(undefined);
}

/** Numbers the layers 1, 2, 3, … in depth-first pre-order. */
export function numberPsdLayers(layers: PsdLayer[]): void {
  let next = 1;
  const visit = (list: PsdLayer[]) => {
    for (const layer of list) {
      layer.id = next++;
      if (layer.children) visit(layer.children);
    }
  };
  visit(layers);
}
