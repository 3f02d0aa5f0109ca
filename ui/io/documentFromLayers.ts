import { celKey } from '../core/document/cel';
import { defaultFrameDurationMs } from '../core/document/createDocument';
import type { CelMap, Document, Frame } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { newId } from '../core/document/recordId';
import { labelColorValues } from '../core/raster/labelColors';
import { buildImportPalette, indexImagePixels } from './buildImportPalette';
import type { ConvertedLayer } from './convertedLayer';
import type { ImportReportItem } from './importReport';

const minFrameMs = 10;
const maxFrameMs = 10_000;
const minOpacity = 0.1;

export type DocumentFromLayersResult =
  | { ok: true; doc: Document; report: ImportReportItem[] }
  | { ok: false; error: 'tooManyColors'; colorCount: number };

export interface DocumentFromLayersOptions {
  quantize?: { colors: number };
  report?: readonly ImportReportItem[];
  /** One frame per duration; absent = one frame of the default duration. */
  durationsMs?: readonly number[];
}

/** The pictures of an image layer per frame: its own per-frame pictures, else its one picture in every frame. */
function frameBuffers(layer: ConvertedLayer, frameCount: number): (Uint8Array | null)[] {
  if (layer.frames) return layer.frames;
  return new Array<Uint8Array | null>(frameCount).fill(layer.image ?? null);
}

/** The layers in tree order, a group before its children, each with its parent. */
function treeOrder(layers: readonly ConvertedLayer[]): { layer: ConvertedLayer; parent: ConvertedLayer | null }[] {
  const out: { layer: ConvertedLayer; parent: ConvertedLayer | null }[] = [];
  const visit = (list: readonly ConvertedLayer[], parent: ConvertedLayer | null) => {
    for (const layer of list) {
      out.push({ layer, parent });
      if (layer.children) visit(layer.children, layer);
    }
  };
  visit(layers, null);
  return out;
}

/**
 * A new document of the converted layers: one palette for all their pictures, one frame per
 * duration, and cels that share one image wherever frames share a picture.
 */
export function documentFromLayers(
  width: number,
  height: number,
  converted: readonly ConvertedLayer[],
  options: DocumentFromLayersOptions = {},
): DocumentFromLayersResult {
  const report = [...(options.report ?? [])];
  const durations = options.durationsMs?.length ? options.durationsMs : [defaultFrameDurationMs];
  const ordered = treeOrder(converted);
  const buffersOf = new Map<ConvertedLayer, (Uint8Array | null)[]>();
  const distinct = new Set<Uint8Array>();
  for (const { layer } of ordered) {
    if (layer.children) continue;
    const buffers = frameBuffers(layer, durations.length);
    buffersOf.set(layer, buffers);
    for (const buffer of buffers) if (buffer) distinct.add(buffer);
  }
  const palette = buildImportPalette([...distinct], options.quantize);
  if (!palette.ok) return palette;
  report.push(...palette.report);

  const frames: Frame[] = durations.map((duration) => ({
    id: newId('frame'),
    durationMs: Math.min(maxFrameMs, Math.max(minFrameMs, Math.round(duration) || minFrameMs)),
  }));
  const layers: Layer[] = [];
  const cels: CelMap = new Map();
  const idOf = new Map<ConvertedLayer, string>();
  const pixelCount = width * height;
  for (const { layer: source, parent } of ordered) {
    const id = newId('layer');
    idOf.set(source, id);
    let opacity = Number.isFinite(source.opacity) ? source.opacity : 1;
    if (opacity < minOpacity) {
      report.push({ kind: 'clampedOpacity', name: source.name, from: opacity });
      opacity = minOpacity;
    }
    const layer: Layer = { id, name: source.name, visible: source.visible, opacity: Math.min(1, opacity) };
    if (source.label && labelColorValues.includes(source.label)) layer.label = source.label;
    if (source.clipped) layer.clipped = true;
    if (parent) layer.parentId = idOf.get(parent);
    if (source.children) {
      layer.kind = 'group';
      if (source.collapsed) layer.collapsed = true;
    } else {
      const images = new Map<Uint8Array, { imageId: string; pixels: Uint8Array }>();
      buffersOf.get(source)!.forEach((buffer, k) => {
        if (!buffer) return;
        let image = images.get(buffer);
        if (!image) {
          image = { imageId: newId('image'), pixels: indexImagePixels(buffer, pixelCount, palette) };
          images.set(buffer, image);
        }
        cels.set(celKey(id, frames[k].id), { layerId: id, frameId: frames[k].id, ...image });
      });
    }
    layers.push(layer);
  }
  if (!layers.some((layer) => layer.kind !== 'group')) {
    const id = newId('layer');
    layers.push({ id, name: 'Layer 1', visible: true, opacity: 1 });
    for (const frame of frames) {
      cels.set(celKey(id, frame.id), { layerId: id, frameId: frame.id, imageId: newId('image'), pixels: new Uint8Array(pixelCount) });
    }
  }
  const doc: Document = {
    width,
    height,
    palette: { colors: palette.palette },
    layers,
    frames,
    cels,
    deformers: [],
    tweens: [],
    tags: [],
    ramps: [],
    slices: [],
    selections: [],
    terrains: [],
    clips: [],
    meta: {},
  };
  return { ok: true, doc, report };
}
