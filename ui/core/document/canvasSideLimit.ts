/**
 * The longest side a canvas read from outside may have. Documents made in the
 * editor stay far below it; a file or an import that claims more is refused
 * before anything of its size is allocated.
 */
export const maxCanvasSide = 4096;

/** Whether a value from outside is a canvas side this editor takes: an integer 1..maxCanvasSide. */
export function isCanvasSide(value: unknown): value is number {
  return Number.isInteger(value) && (value as number) >= 1 && (value as number) <= maxCanvasSide;
}
