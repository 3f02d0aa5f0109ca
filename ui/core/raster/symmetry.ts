import type { Symmetry, SymmetryMirror } from '../document/document';

/** Vertical axis, horizontal axis, diagonal, anti-diagonal: the canonical order of mirrors. */
export const mirrorKinds: readonly SymmetryMirror[] = ['x', 'y', 'd', 'a'];

/** A symmetry with its axes at (ax2, by2), in doubled pixel units, and no mirror chosen yet. */
export function createSymmetry(ax2: number, by2: number): Symmetry {
  return { ax2, by2, mirrors: [] };
}

/** The known mirror kinds among the given ones, each once, in canonical order. */
export function orderMirrors(mirrors: readonly unknown[]): SymmetryMirror[] {
  return mirrorKinds.filter((kind) => mirrors.includes(kind));
}

export function hasDiagonalMirror(mirrors: readonly unknown[]): boolean {
  return mirrors.includes('d') || mirrors.includes('a');
}

/** True when the axes have different parities, so a diagonal image would fall between pixels. */
export function axesDifferInParity(ax2: number, by2: number): boolean {
  return Math.abs(ax2 - by2) % 2 === 1;
}

/**
 * The symmetry with its axes fitted to its diagonal mirrors: a diagonal needs
 * both axes of one parity, so the horizontal axis moves by half a pixel
 * (down while there is room, else up). The same object when nothing changes.
 */
export function fitDiagonalSymmetry(symmetry: Symmetry, height: number): Symmetry {
  if (!hasDiagonalMirror(symmetry.mirrors) || !axesDifferInParity(symmetry.ax2, symmetry.by2)) return symmetry;
  const by2 = symmetry.by2 < 2 * height ? symmetry.by2 + 1 : symmetry.by2 - 1;
  return { ax2: symmetry.ax2, by2, mirrors: symmetry.mirrors.slice() };
}
