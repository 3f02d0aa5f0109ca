import type { TileMode } from '../document/document';

/** The ways a canvas can wrap into a seamless tile, in menu order. */
export const tileModes: readonly TileMode[] = ['x', 'y', 'both'];

export function isTileMode(value: unknown): value is TileMode {
  return value === 'x' || value === 'y' || value === 'both';
}

/** True when the left and right edges meet. */
export function wrapsX(mode: TileMode | null | undefined): boolean {
  return mode === 'x' || mode === 'both';
}

/** True when the top and bottom edges meet. */
export function wrapsY(mode: TileMode | null | undefined): boolean {
  return mode === 'y' || mode === 'both';
}

/** The tile mode that wraps the given axes; undefined when neither wraps. */
export function tileModeFromAxes(wrapX: boolean, wrapY: boolean): TileMode | undefined {
  if (wrapX && wrapY) return 'both';
  if (wrapX) return 'x';
  if (wrapY) return 'y';
  return undefined;
}
