import { celKey } from '../core/document/cel';
import type { Color } from '../core/document/color';
import { createDocument, defaultFrameDurationMs } from '../core/document/createDocument';
import type { CelMap, Document, Frame } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { newId } from '../core/document/recordId';
import { nearestLabelColor } from '../core/raster/labelColors';
import { aseCelImages, type AseCelImages } from './asepriteCelImages';
import { blendModeName, layerFlag, layerType } from './asepriteFormat';
import { aseLayerTree } from './asepriteLayerTree';
import { importAseSlices, importAseTags } from './asepriteTagsAndSlices';
import { buildImportPalette, indexImagePixels } from './buildImportPalette';
import { importPictureBytes, PixelBudget } from './importPixelBudget';
import type { ImportReportItem } from './importReport';
import { readAsepriteFile, type AseLayer, type ParsedAseprite } from './readAsepriteFile';

export type AsepriteImportResult =
  | { ok: true; doc: Document; report: ImportReportItem[] }
  | { ok: false; error: 'parseFailed'; detail: string }
  | { ok: false; error: 'tooManyColors'; colorCount: number };

export interface AsepriteImportOptions {
  /** Allows reducing the colours of a true-colour or greyscale file to that many. */
  quantize?: { colors: number };
}

const minFrameMs = 10;
const maxFrameMs = 10_000;
const minOpacity = 0.1;
const maxSlots = 256;

/** The document palette and, per distinct cel picture, its pixels as palette slots. */
interface IndexedPictures {
  colors: Color[];
  slotsOf: Map<Uint8Array, Uint8Array>;
}

function distinctPictures(images: AseCelImages): Uint8Array[] {
  const distinct = new Set<Uint8Array>();
  for (const perFrame of images.values()) for (const image of perFrame) if (image) distinct.add(image);
  return [...distinct];
}

/**
 * An indexed file keeps its indices: slot k holds the file's colour k, except that the colour the
 * transparent index had moved to slot 0 now sits at the transparent index's slot. Indices beyond
 * the palette have no colour and read as transparent.
 */
function indexedFilePictures(file: ParsedAseprite, images: AseCelImages): IndexedPictures {
  if (file.palette.length === 0) throw new Error('indexed file without a palette');
  const length = Math.min(file.palette.length, maxSlots);
  const colors: Color[] = [0];
  for (let slot = 1; slot < length; slot++) colors.push(slot === file.transparentIndex ? file.palette[0] : file.palette[slot]);
  const slotsOf = new Map<Uint8Array, Uint8Array>();
  for (const picture of distinctPictures(images)) {
    for (let k = 0; k < picture.length; k++) if (picture[k] >= length) picture[k] = 0;
    slotsOf.set(picture, picture);
  }
  return { colors, slotsOf };
}

/** True-colour and greyscale pictures get one palette built over all of them (reduced when allowed). */
function trueColorPictures(
  file: ParsedAseprite,
  images: AseCelImages,
  options: AsepriteImportOptions,
  report: ImportReportItem[],
): IndexedPictures | { ok: false; error: 'tooManyColors'; colorCount: number } {
  const pictures = distinctPictures(images);
  const palette = buildImportPalette(pictures, options.quantize);
  if (!palette.ok) return palette;
  report.push(...palette.report);
  const pixelCount = file.width * file.height;
  return { colors: palette.palette, slotsOf: new Map(pictures.map((rgba) => [rgba, indexImagePixels(rgba, pixelCount, palette)])) };
}

function documentFrames(file: ParsedAseprite): Frame[] {
  const durations = file.frames.length > 0 ? file.frames.map((frame) => frame.durationMs) : [defaultFrameDurationMs];
  return durations.map((duration) => ({ id: newId('frame'), durationMs: Math.min(maxFrameMs, Math.max(minFrameMs, duration)) }));
}

/** The document layer of a file layer, without its cels. */
function documentLayer(source: AseLayer, file: ParsedAseprite, report: ImportReportItem[]): Layer {
  if (source.blendMode !== 0) report.push({ kind: 'normalizedBlend', name: source.name, blendMode: blendModeName(source.blendMode) });
  let opacity = file.layerOpacityValid ? source.opacity : 1;
  if (opacity < minOpacity) {
    report.push({ kind: 'clampedOpacity', name: source.name, from: opacity });
    opacity = minOpacity;
  }
  const layer: Layer = { id: newId('layer'), name: source.name, visible: (source.flags & layerFlag.visible) !== 0, opacity };
  if ((source.flags & layerFlag.editable) === 0) layer.locked = true;
  if (source.userColor) layer.label = nearestLabelColor(...source.userColor);
  if (source.type === layerType.group) {
    layer.kind = 'group';
    if (source.flags & layerFlag.collapsed) layer.collapsed = true;
  }
  return layer;
}

function hasTranslucentCel(file: ParsedAseprite, imageLayers: ReadonlySet<number>): boolean {
  return file.frames.some((frame) => frame.cels.some((cel) => cel.opacity !== 255 && imageLayers.has(cel.layerIndex)));
}

function convert(file: ParsedAseprite, options: AsepriteImportOptions, budget: PixelBudget): AsepriteImportResult {
  const report = [...file.report];
  const tree = aseLayerTree(file.layers, report);
  const images = aseCelImages(file, budget);
  const indexed = file.depth === 8 ? indexedFilePictures(file, images) : trueColorPictures(file, images, options, report);
  if ('ok' in indexed) return indexed;

  const frames = documentFrames(file);
  const layers: Layer[] = [];
  const cels: CelMap = new Map();
  const idOf = new Map<number, string>();
  const imageLayers = new Set<number>();
  for (const { index, parentIndex } of tree) {
    const source = file.layers[index];
    const layer = documentLayer(source, file, report);
    if (parentIndex !== null) layer.parentId = idOf.get(parentIndex);
    idOf.set(index, layer.id);
    layers.push(layer);
    if (layer.kind === 'group') continue;
    imageLayers.add(index);
    const imageIdOf = new Map<Uint8Array, string>();
    images.get(index)?.forEach((picture, k) => {
      if (!picture || k >= frames.length) return;
      const imageId = imageIdOf.get(picture) ?? newId('image');
      imageIdOf.set(picture, imageId);
      cels.set(celKey(layer.id, frames[k].id), { layerId: layer.id, frameId: frames[k].id, imageId, pixels: indexed.slotsOf.get(picture)! });
    });
  }
  if (hasTranslucentCel(file, imageLayers)) report.push({ kind: 'skippedData', what: 'celOpacity' });
  if (imageLayers.size === 0) {
    const id = newId('layer');
    layers.push({ id, name: 'Layer 1', visible: true, opacity: 1 });
    for (const frame of frames) {
      cels.set(celKey(id, frame.id), { layerId: id, frameId: frame.id, imageId: newId('image'), pixels: new Uint8Array(file.width * file.height) });
    }
  }
  const doc: Document = {
    ...createDocument(file.width, file.height),
    palette: { colors: indexed.colors },
    layers,
    frames,
    cels,
    tags: importAseTags(file.tags, frames, report),
    slices: importAseSlices(file.slices),
  };
  return { ok: true, doc, report };
}

/**
 * A new document of an .aseprite / .ase file, with a report of what had to change on the way.
 * Never throws: a damaged or unreadable file gives "parseFailed" with the reason, and a
 * true-colour file with more colours than a palette holds gives "tooManyColors", so the caller
 * can ask whether to reduce them and try again with `quantize`.
 */
export async function importAseprite(bytes: Uint8Array, options: AsepriteImportOptions = {}): Promise<AsepriteImportResult> {
  try {
    const budget = new PixelBudget(importPictureBytes);
    const file = await readAsepriteFile(bytes, budget);
    return convert(file, options, budget);
  } catch (error) {
    return { ok: false, error: 'parseFailed', detail: error instanceof Error ? error.message : String(error) };
  }
}
