import { getCel } from '../core/document/cel';
import { cloneLayers } from '../core/document/cloneDocument';
import { formatHexColor, type HexColor } from '../core/document/color';
import type { Document } from '../core/document/document';
import { findLayer } from '../core/document/layerTree';
import type { CelClipboardPayload, LayerClipboardLayer, LayerClipboardPayload } from './timelineClipboard';

/** The palette's base colours as text; slot 0 reads "transparent". */
function paletteTexts(document: Document): HexColor[] {
  return document.palette.colors.map(formatHexColor);
}

/**
 * The cels of one layer in the given frames, in the order given; null for a
 * missing layer or a group, an unknown frame or an empty list.
 */
export function celsPayload(document: Document, layerId: string, frameIds: readonly string[]): CelClipboardPayload | null {
  const layer = findLayer(document, layerId);
  if (!layer || layer.kind === 'group' || frameIds.length === 0) return null;
  const framesById = new Map(document.frames.map((frame) => [frame.id, frame]));
  const frames = frameIds.map((frameId) => framesById.get(frameId));
  if (frames.some((frame) => frame === undefined)) return null;
  return {
    kind: 'cels',
    width: document.width,
    height: document.height,
    colors: paletteTexts(document),
    entries: frames.map((frame) => ({
      pixels: getCel(document, layerId, frame!.id)?.pixels.slice() ?? null,
      durationMs: frame!.durationMs,
    })),
  };
}

/**
 * The given layers with every layer inside a given group, in the document's
 * order, with their cels over all frames; null when none of them exists.
 */
export function layersPayload(document: Document, layerIds: readonly string[]): LayerClipboardPayload | null {
  const wanted = new Set(layerIds);
  // Group-first order puts a group before its subtree, so one pass takes in every descendant.
  const taken = new Set<string>();
  const members = document.layers.filter((layer) => {
    const inside = wanted.has(layer.id) || (layer.parentId !== undefined && taken.has(layer.parentId));
    if (inside) taken.add(layer.id);
    return inside;
  });
  if (members.length === 0) return null;

  const positions = new Map(members.map((layer, position) => [layer.id, position]));
  const imageIndices = new Map<string, number>();
  const images: Uint8Array[] = [];
  const layers = cloneLayers(members).map((copy): LayerClipboardLayer => {
    const { id, parentId, ...props } = copy;
    const cels = document.frames.map((frame) => {
      if (copy.kind === 'group') return null;
      const cel = getCel(document, id, frame.id);
      if (!cel) return null;
      let index = imageIndices.get(cel.imageId);
      if (index === undefined) {
        index = images.push(cel.pixels.slice()) - 1;
        imageIndices.set(cel.imageId, index);
      }
      return index;
    });
    return { props, parentIndex: parentId === undefined ? null : (positions.get(parentId) ?? null), cels };
  });
  return {
    kind: 'layers',
    width: document.width,
    height: document.height,
    colors: paletteTexts(document),
    frameDurations: document.frames.map((frame) => frame.durationMs),
    images,
    layers,
  };
}
