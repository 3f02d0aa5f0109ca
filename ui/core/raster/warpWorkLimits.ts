import { plainValueText } from '../document/plainValueText';

/*
 * A Bézier mesh's sub-step count and a puppet's pin count come from ops and
 * files unchecked, and a warp's work grows with the square of the one and
 * with the canvas times the other. These bounds keep every warp finite.
 */

/** Sub-steps per cell side of a Bézier mesh when none is given. */
export const defaultBezierSubdiv = 8;
/** The most sub-steps per cell side: 8192 triangles per cell. */
export const maxBezierSubdiv = 64;
/** The most pins of a puppet warp; each one is weighed at every pixel. */
export const maxPuppetPins = 256;

/**
 * The most lattice squares (two triangles each) a Bézier mesh warp draws over
 * all its cells: 64 cells at the most sub-steps, 4096 at the default.
 */
export const maxBezierLatticeSquares = 64 * 64 * 64;

/**
 * The sub-steps per cell side that a Bézier mesh warp of that many cells uses:
 * at least 1 and at most the bound, the default when the value is absent or
 * not a number, and fewer when the mesh's cells together would pass the
 * lattice bound.
 */
export function bezierSubdivSteps(subdiv: unknown, cellCount = 1): number {
  const asked =
    typeof subdiv !== 'number' || Number.isNaN(subdiv)
      ? defaultBezierSubdiv
      : Math.min(maxBezierSubdiv, Math.max(1, Math.floor(subdiv)));
  const fitting = Math.max(1, Math.floor(Math.sqrt(maxBezierLatticeSquares / cellCount)));
  return Math.min(asked, fitting);
}

/**
 * The first reason warp parameters would make too much work, or null:
 * a Bézier sub-step count that is not a number or above the bound, or more
 * pins than the bound. Values below 1 are fine: they act as 1.
 */
export function validateWarpWork(params: unknown): string | null {
  if (typeof params !== 'object' || params === null) return null;
  const fields = params as { kind?: unknown; subdiv?: unknown; pins?: unknown };
  if (fields.kind === 'bezierMesh' && fields.subdiv != null) {
    if (typeof fields.subdiv !== 'number' || Number.isNaN(fields.subdiv)) {
      return `invalid subdiv: ${plainValueText(fields.subdiv)}`;
    }
    if (fields.subdiv > maxBezierSubdiv) return `subdiv out of range (max ${maxBezierSubdiv})`;
  }
  if (fields.kind === 'puppet' && Array.isArray(fields.pins) && fields.pins.length > maxPuppetPins) {
    return `puppet has too many pins (max ${maxPuppetPins})`;
  }
  return null;
}
