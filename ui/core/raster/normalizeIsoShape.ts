import { jsonValueText, plainValueText } from '../document/plainValueText';
import { isRecord } from './uncheckedFields';

export const isoShapeKinds = ['cube', 'cylinder', 'cone'] as const;

export type IsoShapeKind = (typeof isoShapeKinds)[number];

/** An iso solid as asked for, its fields unchecked. */
export interface IsoSolidRequest {
  shape?: unknown;
  /** The front, lowest corner of the base. */
  x?: unknown;
  y?: unknown;
  /** Horizontal run per vertical step: [2, 1], [3, 1] or [1, 1]. */
  ratio?: unknown;
  /** {w, d, h} for a cube, {dia, h} for a cylinder or cone, in pixels. */
  size?: unknown;
  /** One-colour wireframe. */
  wire?: unknown;
  /** Draw the wireframe's lines over the faces. */
  edges?: unknown;
  /** Pixels cut from the four corners of a cube's base. */
  chamfer?: unknown;
}

interface IsoSolidBase {
  x: number;
  y: number;
  /** The run length of the stairs: the ratio's first number. */
  rw: number;
  h: number;
  wire: boolean;
  /** Only ever true for a solid with faces. */
  edges: boolean;
}

export interface IsoCube extends IsoSolidBase {
  shape: 'cube';
  w: number;
  d: number;
  chamfer: number;
}

export interface IsoRoundSolid extends IsoSolidBase {
  shape: 'cylinder' | 'cone';
  dia: number;
}

export type NormalizedIsoSolid = IsoCube | IsoRoundSolid;

export type IsoSolidNormalization = { ok: true; solid: NormalizedIsoSolid } | { ok: false; error: string };

/** The run-to-rise ratios an iso solid may take, in the order choosers offer them. */
export const isoRatios: readonly (readonly [number, number])[] = [
  [2, 1],
  [3, 1],
  [1, 1],
];

/**
 * The longest size a solid may have. A solid sixteen times the largest canvas
 * already reaches far past every edge; beyond that its set-up work alone
 * (the rows of its ellipse) would grow without limit.
 */
export const maxIsoSolidSide = 65536;

const fail = (error: string): IsoSolidNormalization => ({ ok: false, error });

const isPositiveInteger = (value: unknown): value is number => Number.isInteger(value) && (value as number) > 0;

function ratioText(ratio: unknown): string {
  return Array.isArray(ratio) && ratio.length === 2
    ? `${plainValueText(ratio[0])}:${plainValueText(ratio[1])}`
    : jsonValueText(ratio);
}

/** The message for a size that is not a positive integer within bounds, or null. */
function sizeError(key: string, value: unknown): string | null {
  if (!isPositiveInteger(value)) return `size.${key} must be a positive integer, got: ${plainValueText(value)}`;
  if (value > maxIsoSolidSide) return `size.${key} must be at most ${maxIsoSolidSide} px, got: ${value}`;
  return null;
}

/**
 * Checks an iso solid and brings it into the form the rasteriser draws. Sizes
 * that do not fit the ratio's stairs are refused, naming the multiple they
 * need, rather than rounded.
 */
export function normalizeIsoShape(request: IsoSolidRequest): IsoSolidNormalization {
  const { shape, x, y, ratio, size } = request;
  if (!(isoShapeKinds as readonly unknown[]).includes(shape)) {
    return fail(`unknown iso shape: ${plainValueText(shape)} (expected ${isoShapeKinds.join(' | ')})`);
  }
  const kind = shape as IsoShapeKind;
  if (!Number.isInteger(x) || !Number.isInteger(y)) {
    return fail(`iso shape origin must be integers, got: (${plainValueText(x)}, ${plainValueText(y)})`);
  }
  const preset = isoRatios.find(
    (candidate) => Array.isArray(ratio) && ratio.length === 2 && ratio[0] === candidate[0] && ratio[1] === candidate[1],
  );
  if (!preset) {
    const presets = isoRatios.map(([run, rise]) => `${run}:${rise}`).join(', ');
    return fail(`unsupported ratio: ${ratioText(ratio)} (presets: ${presets})`);
  }
  const rw = preset[0];
  const acceptedKeys = kind === 'cube' ? ['w', 'd', 'h'] : ['dia', 'h'];
  if (!isRecord(size)) {
    return fail(
      kind === 'cube'
        ? 'size must be {w, d, h} for cube (positive integers in px)'
        : `size must be {dia, h} for ${kind} (positive integers in px)`,
    );
  }
  const unknownKey = Object.keys(size).find((key) => !acceptedKeys.includes(key));
  if (unknownKey !== undefined) {
    return fail(`unknown size key '${unknownKey}' for iso shape '${kind}'. Accepted: ${acceptedKeys.join(', ')}`);
  }
  const heightError = sizeError('h', size.h);
  if (heightError) return fail(heightError);
  const wire = request.wire === true;
  const base = { x: x as number, y: y as number, rw, h: size.h as number, wire, edges: request.edges === true && !wire };

  if (kind === 'cube') {
    for (const key of ['w', 'd']) {
      const error = sizeError(key, size[key]);
      if (error) return fail(error);
      if ((size[key] as number) % rw !== 0) return fail(`${key} must be a multiple of ${rw} (ratio ${rw}:1)`);
    }
    const w = size.w as number;
    const d = size.d as number;
    const chamfer = request.chamfer === undefined ? 0 : request.chamfer;
    if (!Number.isInteger(chamfer) || (chamfer as number) < 0) {
      return fail(`chamfer must be a non-negative integer, got: ${plainValueText(chamfer)}`);
    }
    const cut = chamfer as number;
    if (cut % rw !== 0) return fail(`chamfer must be a multiple of ${rw} (ratio ${rw}:1)`);
    if (2 * cut > Math.min(w, d) - rw) {
      const largest = Math.max(0, Math.floor((Math.min(w, d) - rw) / (2 * rw)) * rw);
      return fail(`chamfer must be at most ${largest} for w=${w} d=${d} (ratio ${rw}:1)`);
    }
    return { ok: true, solid: { shape: kind, ...base, w, d, chamfer: cut } };
  }

  if (request.chamfer !== undefined) return fail(`chamfer is only for cube (${kind} is already round)`);
  const diameterError = sizeError('dia', size.dia);
  if (diameterError) return fail(diameterError);
  const dia = size.dia as number;
  if (dia % (2 * rw) !== 0) return fail(`dia must be a multiple of ${2 * rw} (ratio ${rw}:1)`);
  return { ok: true, solid: { shape: kind, ...base, dia } };
}
