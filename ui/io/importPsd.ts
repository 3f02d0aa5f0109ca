import type { Psd } from 'ag-psd';
import type { Document } from '../core/document/document';
import { isCanvasSide, maxCanvasSide } from '../core/document/canvasSideLimit';
import type { ConvertedLayer } from './convertedLayer';
import { documentFromLayers } from './documentFromLayers';
import { foldFrameSwitchedLayers } from './foldFrameSwitchedLayers';
import { ImportTooLarge, importPictureBytes, PixelBudget } from './importPixelBudget';
import type { ImportReportItem } from './importReport';
import { convertAnimatedLayers, convertStillLayers, type ConversionContext, type PsdFrames } from './psdLayerConversion';
import { resampleNearest } from './resampleNearest';
import { listImageResources } from './psdImageResources';
import { readPsdFile } from './psdLibrary';
import { timelineResourceId } from './psdTimelineResource';

export interface PsdImportOptions {
  /** "layers" keeps the layer tree; "composite" takes only the file's flattened picture. */
  mode: 'layers' | 'composite';
  /** Resamples the composite to this size (nearest pixel). */
  resizeTo?: { width: number; height: number };
  /** The name of the layer made of the composite; absent = "Layer 1". */
  compositeName?: string;
  /** Allows reducing the colours to that many. */
  quantize?: { colors: number };
  /** False keeps frame-switched layers apart; absent or true folds them. */
  foldExclusive?: boolean;
}

export type PsdImportResult =
  | { ok: true; doc: Document; report: ImportReportItem[] }
  | { ok: false; error: 'parseFailed'; detail: string }
  | { ok: false; error: 'unsupportedFormat'; detail: string }
  | { ok: false; error: 'noComposite' }
  | { ok: false; error: 'tooManyColors'; colorCount: number };

const defaultDelayMs = 100;

/**
 * A copy of the file whose frame-animation resource, when it is stored under another id than
 * Photoshop's usual one, carries that id, so the reader finds it; the file itself otherwise.
 */
export function withAnimationResourceId(bytes: Uint8Array): Uint8Array {
  const resources = listImageResources(bytes) ?? [];
  const misnumbered = resources.find(
    (resource) =>
      resource.id !== timelineResourceId &&
      resource.dataLength >= 4 &&
      String.fromCharCode(...bytes.subarray(resource.dataAt, resource.dataAt + 4)) === 'mani',
  );
  if (!misnumbered) return bytes;
  const copy = bytes.slice();
  new DataView(copy.buffer).setUint16(misnumbered.idAt, timelineResourceId, false);
  return copy;
}

/** The animation's frames in play order with their durations; null for fewer than two frames. */
export function animationFrames(psd: Psd): { frames: PsdFrames; durationsMs: number[] } | null {
  const animations = psd.imageResources?.animations;
  if (!animations?.frames?.length) return null;
  const delayOf = new Map<number, number | undefined>();
  for (const frame of animations.frames) if (!delayOf.has(frame.id)) delayOf.set(frame.id, frame.delay);
  const listed = animations.animations?.[0]?.frames ?? animations.frames.map((frame) => frame.id);
  const order = listed.filter((id) => delayOf.has(id));
  if (order.length < 2) return null;
  const positionOf = new Map<number, number>();
  order.forEach((id, position) => {
    if (!positionOf.has(id)) positionOf.set(id, position);
  });
  const durationsMs = order.map((id) => {
    const delay = delayOf.get(id);
    return typeof delay === 'number' && Number.isFinite(delay) ? Math.round(delay * 1000) : defaultDelayMs;
  });
  return { frames: { positionOf, count: order.length }, durationsMs };
}

/** The file's composite (resampled when asked) as one layer; null when the file has none. */
function compositeLayer(psd: Psd, options: PsdImportOptions, context: ConversionContext): ConvertedLayer | null {
  const source = psd.imageData;
  if (!source || source.width <= 0 || source.height <= 0) return null;
  context.budget.charge(context.width * context.height * 4);
  const image = resampleNearest(source.data, source.width, source.height, context.width, context.height);
  return { name: options.compositeName ?? 'Layer 1', visible: true, opacity: 1, clipped: false, image };
}

function hasImageLayer(layers: readonly ConvertedLayer[]): boolean {
  return layers.some((layer) => (layer.children ? hasImageLayer(layer.children) : true));
}

function readPsdChecked(bytes: Uint8Array, options: PsdImportOptions): PsdImportResult | Psd {
  const header = readPsdFile(bytes, {
    skipLayerImageData: true,
    skipCompositeImageData: true,
    skipThumbnail: true,
    skipLinkedFilesData: true,
    imageResourcesWhitelist: [],
  });
  const bits = header.bitsPerChannel ?? 8;
  if (bits !== 8) return { ok: false, error: 'unsupportedFormat', detail: `${bits}-bit` };
  if (header.colorMode !== 3) return { ok: false, error: 'unsupportedFormat', detail: `colorMode ${header.colorMode}` };
  if (!isCanvasSide(header.width) || !isCanvasSide(header.height)) {
    return {
      ok: false,
      error: 'unsupportedFormat',
      detail: `${header.width} × ${header.height} pixels (at most ${maxCanvasSide} per side)`,
    };
  }
  return readPsdFile(bytes, {
    skipLayerImageData: options.mode === 'composite',
    skipThumbnail: true,
    skipLinkedFilesData: true,
    totalMemoryLimit: importPictureBytes,
  });
}

function importParsed(psd: Psd, options: PsdImportOptions): PsdImportResult {
  const size = options.resizeTo ?? { width: psd.width, height: psd.height };
  if (!isCanvasSide(size.width) || !isCanvasSide(size.height)) {
    return { ok: false, error: 'unsupportedFormat', detail: `${size.width} × ${size.height} pixels (at most ${maxCanvasSide} per side)` };
  }
  const report: ImportReportItem[] = [];
  const context: ConversionContext = { width: psd.width, height: psd.height, budget: new PixelBudget(importPictureBytes), report };
  const fromComposite = (): PsdImportResult => {
    const layer = compositeLayer(psd, options, { ...context, ...size });
    if (!layer) return { ok: false, error: 'noComposite' };
    return documentFromLayers(size.width, size.height, [layer], { quantize: options.quantize, report });
  };
  if (options.mode === 'composite') return fromComposite();

  const animation = animationFrames(psd);
  if (animation) {
    const converted = convertAnimatedLayers(psd.children ?? [], animation.frames, context);
    if (converted.length > 0) {
      const layers = options.foldExclusive === false ? converted : foldFrameSwitchedLayers(converted, report);
      return documentFromLayers(psd.width, psd.height, layers, {
        quantize: options.quantize,
        report,
        durationsMs: animation.durationsMs,
      });
    }
    report.length = 0;
  }
  const still = convertStillLayers(psd.children ?? [], context);
  if (!hasImageLayer(still)) {
    const composite = fromComposite();
    if (composite.ok || composite.error !== 'noComposite') return composite;
  }
  return documentFromLayers(psd.width, psd.height, still, { quantize: options.quantize, report });
}

/**
 * A new document from a Photoshop file: its layer tree (or only its composite), its frame
 * animation when it has one, its colours in a palette, and a report of what had to change.
 * Every failure is a value: unreadable files, formats other than 8-bit RGB, files too large to
 * hold, no composite where one is needed, and more colours than a palette holds.
 */
export function importPsd(bytes: Uint8Array, options: PsdImportOptions): PsdImportResult {
  try {
    const parsed = readPsdChecked(withAnimationResourceId(bytes), options);
    if ('ok' in parsed) return parsed;
    return importParsed(parsed, options);
  } catch (error) {
    const detail = error instanceof Error ? error.message : String(error);
    if (error instanceof ImportTooLarge) return { ok: false, error: 'unsupportedFormat', detail };
    return { ok: false, error: 'parseFailed', detail };
  }
}
