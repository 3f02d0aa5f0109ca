import type { JitterTarget } from '../document/deformer';
import { plainValueText } from '../document/plainValueText';
import { fieldsOf, isRecord } from './uncheckedFields';

/*
 * Warp parameters arrive from agents, files and tweens unchecked, so each
 * validator takes any value and answers with the first problem it finds, or
 * null. The order of the checks decides which message a caller sees.
 */

type Fields = Record<string, unknown>;

export const jitterTargets: readonly JitterTarget[] = ['all', 'noOutline', 'texture'];

export const maxJitterGrain = 8;

function isFinitePoint(value: unknown): boolean {
  return isRecord(value) && Number.isFinite(value.x) && Number.isFinite(value.y);
}

function isCountAtLeastOne(value: unknown): boolean {
  return Number.isInteger(value) && (value as number) >= 1;
}

function isNumberIn(value: unknown, low: number, high: number): boolean {
  return typeof value === 'number' && value >= low && value <= high;
}

/** A list of exactly `count` entries that all pass. */
function isListOf(value: unknown, count: number, passes: (entry: unknown) => boolean): boolean {
  return Array.isArray(value) && value.length === count && value.every(passes);
}

/** Checks source split lines: `count` finite entries, each at least one pixel above the one before. */
function validateSplitLines(value: unknown, name: string, count: number): string | null {
  if (!Array.isArray(value) || value.length !== count) return `${name} needs ${count} values`;
  if (!value.every((entry) => Number.isFinite(entry))) return `invalid ${name} value`;
  for (let i = 1; i < value.length; i++) {
    if (value[i] - value[i - 1] < 1) return `${name} must ascend by at least 1px`;
  }
  return null;
}

/** The optional split lines of a mesh, checked against its size. */
function validateOptionalSplitLines(fields: Fields, cols: number, rows: number): string | null {
  if (fields.xs != null) {
    const problem = validateSplitLines(fields.xs, 'xs', cols + 1);
    if (problem) return problem;
  }
  if (fields.ys != null) return validateSplitLines(fields.ys, 'ys', rows + 1);
  return null;
}

/** The first problem of a jitter; an absent (undefined or null) jitter is valid. */
export function validateJitter(value: unknown): string | null {
  if (value == null) return null;
  if (!isRecord(value)) return 'invalid jitter';
  if (!isNumberIn(value.strength, 0, 1)) return 'jitter.strength must be 0..1';
  if (!Number.isInteger(value.seed)) return 'jitter.seed must be an integer';
  if (!jitterTargets.includes(value.target as JitterTarget)) {
    return `jitter.target must be one of ${jitterTargets.join('/')}`;
  }
  if (value.grain != null && !isNumberIn(value.grain, 0, maxJitterGrain)) return 'jitter.grain must be 0..8';
  return null;
}

function validateMesh(fields: Fields): string | null {
  const { cols, rows, points } = fields;
  if (!isCountAtLeastOne(cols) || !isCountAtLeastOne(rows)) {
    return `invalid mesh size: ${plainValueText(cols)}x${plainValueText(rows)}`;
  }
  const c = cols as number;
  const r = rows as number;
  const needed = (c + 1) * (r + 1);
  if (!Array.isArray(points) || points.length !== needed) {
    return `mesh needs ${needed} points, got ${String(Array.isArray(points) ? points.length : undefined)}`;
  }
  if (!points.every(isFinitePoint)) return 'invalid mesh point';
  return validateOptionalSplitLines(fields, c, r);
}

function isEdgeWithHandles(edge: unknown): boolean {
  return isRecord(edge) && isFinitePoint(edge.h1) && isFinitePoint(edge.h2);
}

/** The first problem of a Bézier mesh: its size, its counts, its points, then its split lines. */
export function validateBezierMesh(value: unknown): string | null {
  const fields = fieldsOf(value);
  const { cols, rows, anchors, hEdges, vEdges } = fields;
  if (!isRecord(value) || !isCountAtLeastOne(cols) || !isCountAtLeastOne(rows)) {
    return `invalid bezier mesh size: ${plainValueText(cols)}x${plainValueText(rows)}`;
  }
  const c = cols as number;
  const r = rows as number;
  const anchorCount = (c + 1) * (r + 1);
  const hEdgeCount = c * (r + 1);
  const vEdgeCount = (c + 1) * r;
  if (!Array.isArray(anchors) || anchors.length !== anchorCount) return `bezier mesh needs ${anchorCount} anchors`;
  if (!Array.isArray(hEdges) || hEdges.length !== hEdgeCount) return `bezier mesh needs ${hEdgeCount} hEdges`;
  if (!Array.isArray(vEdges) || vEdges.length !== vEdgeCount) return `bezier mesh needs ${vEdgeCount} vEdges`;
  if (!anchors.every(isFinitePoint)) return 'invalid anchor';
  if (!hEdges.every(isEdgeWithHandles)) return 'invalid horizontal edge handle';
  if (!vEdges.every(isEdgeWithHandles)) return 'invalid vertical edge handle';
  return validateOptionalSplitLines(fields, c, r);
}

function isPin(pin: unknown): boolean {
  return isRecord(pin) && isFinitePoint(pin.src) && isFinitePoint(pin.dst);
}

function validateKind(fields: Fields): string | null {
  switch (fields.kind) {
    case 'rotate':
      return Number.isFinite(fields.degrees) ? null : `invalid angle: ${plainValueText(fields.degrees)}`;
    case 'mesh':
      return validateMesh(fields);
    case 'bezierMesh':
      // The sub-step count is left to the warp and to the operations that bound it.
      return validateBezierMesh(fields.mesh);
    case 'puppet':
      if (!Array.isArray(fields.pins) || fields.pins.length === 0) return 'puppet needs at least one pin';
      return fields.pins.every(isPin) ? null : 'invalid pin (needs finite src/dst x,y)';
    case 'freeTransform':
      if (!isListOf(fields.corners, 4, isFinitePoint)) return 'freeTransform needs 4 finite corners';
      if (fields.srcCorners != null && !isListOf(fields.srcCorners, 4, isFinitePoint)) {
        return 'srcCorners must be 4 finite points';
      }
      return null;
    default:
      return `unknown deformer kind: ${plainValueText(fields.kind)}`;
  }
}

/**
 * The first problem of warp parameters, or null when they are valid: the
 * record itself, then its jitter, then the fields of its kind. Sizes and
 * angles have no upper limit here; the operations bound them.
 */
export function validateDeformerParams(value: unknown): string | null {
  if (!isRecord(value)) return 'invalid deformer params';
  return validateJitter(value.jitter) ?? validateKind(value);
}
