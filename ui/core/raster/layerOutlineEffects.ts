import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import type { ClipMaskSet } from './clipMaskSet';
import { isValidLayerOutline } from './layerOutline';
import { paintedLayerPixels, type LayerPixelOverrides } from './layerPixels';
import { maskPixels } from './maskPixels';
import { outlineEffect, type OutlineRings } from './outlineEffect';

const rootKey = Symbol('root');

function childrenByParent(layers: readonly Layer[]): Map<string | symbol, Layer[]> {
  const children = new Map<string | symbol, Layer[]>();
  for (const layer of layers) {
    const key = layer.parentId ?? rootKey;
    const list = children.get(key);
    if (list) list.push(layer);
    else children.set(key, [layer]);
  }
  return children;
}

/** The rings' colours over the content over nothing: what the layer hands to its group. */
function finishedContent(content: Uint8Array, rings: OutlineRings): Uint8Array {
  const { under, over } = rings;
  if (!under && !over) return content;
  const out = new Uint8Array(content.length);
  for (let i = 0; i < content.length; i++) out[i] = over?.[i] || content[i] || under?.[i] || 0;
  return out;
}

/**
 * The outline rings of every visible layer that has a valid outline, over a
 * layer list already in the frame's order; empty when no layer has one. A
 * group is outlined around the union of its visible children, their own
 * outlines included, so its ring encloses the whole group. Rings of a clipped
 * layer are cut by its mask; an outline that no longer fits the palette is
 * skipped.
 */
export function layerOutlineEffects(
  document: Document,
  frameId: string,
  overrides: LayerPixelOverrides,
  masks: ClipMaskSet | null,
): Map<string, OutlineRings> {
  const effects = new Map<string, OutlineRings>();
  if (!document.layers.some((layer) => layer.outline)) return effects;
  const { width, height } = document;
  const paletteLength = document.palette.colors.length;
  const children = childrenByParent(document.layers);
  const maskOf = (layer: Layer) => masks?.maskFor(layer) ?? null;
  // Layers on the walk's current path: a malformed tree that leads back into one ends there.
  const visiting = new Set<Layer>();

  const groupContent = (group: Layer): Uint8Array | null => {
    let content: Uint8Array | null = null;
    for (const child of children.get(group.id) ?? []) {
      if (!child.visible) continue;
      let childContent = finished(child);
      if (!childContent) continue;
      if (child.kind === 'group') childContent = maskPixels(childContent, maskOf(child));
      content ??= new Uint8Array(width * height);
      for (let i = 0; i < content.length; i++) if (childContent[i]) content[i] = childContent[i];
    }
    return content;
  };

  // The layer's content with its own outline applied; null when it has none.
  const finished = (layer: Layer): Uint8Array | null => {
    let content: Uint8Array | null;
    if (layer.kind === 'group') {
      if (visiting.has(layer)) return null;
      visiting.add(layer);
      content = groupContent(layer);
      visiting.delete(layer);
    } else {
      const pixels = paintedLayerPixels(document, layer, frameId, overrides);
      content = pixels && maskPixels(pixels, maskOf(layer));
    }
    if (!content || !isValidLayerOutline(layer.outline, paletteLength)) return content;
    const rings = outlineEffect(content, width, height, layer.outline, document.tile);
    const mask = maskOf(layer);
    if (mask && rings.under) rings.under = maskPixels(rings.under, mask);
    if (mask && rings.over) rings.over = maskPixels(rings.over, mask);
    effects.set(layer.id, rings);
    return finishedContent(content, rings);
  };

  for (const root of children.get(rootKey) ?? []) if (root.visible) finished(root);
  return effects;
}
