import { detectPixelScale } from '../io/detectPixelScale';

export type ImportScaleId = 'original' | '1/2' | '1/4' | '1/8' | '1/10' | 'custom';

/** The scale choices in their order, each with the factor the picture is divided by. */
export const importScales: readonly { id: Exclude<ImportScaleId, 'custom'>; factor: number }[] = [
  { id: 'original', factor: 1 },
  { id: '1/2', factor: 2 },
  { id: '1/4', factor: 4 },
  { id: '1/8', factor: 8 },
  { id: '1/10', factor: 10 },
];

export interface ImportSize {
  width: number;
  height: number;
}

/** The nearest whole number, halves rounded up. */
function roundHalfUp(value: number): number {
  return Math.floor(value + 0.5);
}

/** The picture divided by a factor, each side rounded and at least one pixel. */
export function scaledImportSize(source: ImportSize, factor: number): ImportSize {
  return { width: Math.max(1, Math.round(source.width / factor)), height: Math.max(1, Math.round(source.height / factor)) };
}

/**
 * The scale offered first: the factor by which the picture looks blown up, when it is; else the
 * first choice whose result fits the canvas; else the smallest. A caller that has already found
 * the picture's pixel scale passes it on, sparing a pass over the picture.
 */
export function defaultImportScale(
  rgba: Uint8Array,
  source: ImportSize,
  canvas: ImportSize,
  detected = detectPixelScale(rgba, source.width, source.height),
): ImportScaleId {
  const blownUp = detected > 1 ? importScales.find((scale) => scale.factor === detected) : undefined;
  if (blownUp) return blownUp.id;
  const fitting = importScales.find((scale) => {
    const size = scaledImportSize(source, scale.factor);
    return size.width <= canvas.width && size.height <= canvas.height;
  });
  return fitting?.id ?? '1/10';
}

/** A typed side: a number as written (not clamped); anything unreadable counts as 1. */
export function typedSide(text: string): number {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) ? value : 1;
}

/** The other side when one changes with the aspect ratio kept (width ÷ height of the source). */
export function keptAspect(source: ImportSize, changed: 'width' | 'height', value: number): ImportSize {
  const ratio = source.width / source.height;
  return changed === 'width'
    ? { width: value, height: roundHalfUp(value / ratio) }
    : { width: roundHalfUp(value * ratio), height: value };
}

/** The custom size a user starts from: an eighth of the picture. */
export function customStartSize(source: ImportSize): ImportSize {
  return scaledImportSize(source, 8);
}
