import { roundHalfUp } from './roundHalfUp';

/**
 * The base and top of round iso solids: an ellipse `dia` columns wide and
 * dia/rw rows high, made of stair steps that never grow toward the middle,
 * so its rim reads as clean pixel art.
 */
export interface IsoEllipse {
  dia: number;
  /** Number of rows, dia/rw. */
  rows: number;
  /** Half-widths of the upper half's rows, top first; the lower half mirrors them. */
  halfWidths: number[];
  /** The first and last full-width rows. */
  first: number;
  last: number;
}

/** The half-widths of the upper half of the ellipse; dia must be a multiple of 2·rw. */
export function isoEllipseHalfWidths(dia: number, rw: number): number[] {
  const half = dia / 2;
  const count = dia / rw / 2;
  const ideal = Array.from({ length: count }, (_, i) => {
    const s = (count - i - 0.5) / count;
    return half * Math.sqrt(Math.max(0, 1 - s * s));
  });
  const rounded = ideal.map((width) => Math.min(half, Math.max(1, roundHalfUp(width))));
  rounded[count - 1] = half;
  // Rows just above the last that are already full width stay full.
  let fullRows = 0;
  while (fullRows < count - 1 && rounded[count - 2 - fullRows] === half) fullRows++;
  if (half >= 2 * (count - 1)) fullRows = Math.min(fullRows, 1);

  const widths: number[] = [];
  let remaining = half;
  let previous = Infinity;
  const steppedRows = count - fullRows;
  for (let i = 0; i < steppedRows; i++) {
    const rowsLeft = steppedRows - i;
    const idealStep = i === 0 ? ideal[0] : ideal[i] - ideal[i - 1];
    const step = Math.min(
      Math.min(previous, remaining - (rowsLeft - 1)),
      Math.max(Math.max(1, Math.ceil(remaining / rowsLeft)), roundHalfUp(idealStep)),
    );
    remaining -= step;
    previous = step;
    widths.push(half - remaining);
  }
  for (let i = 0; i < fullRows; i++) widths.push(half);
  return widths;
}

export function isoEllipse(dia: number, rw: number): IsoEllipse {
  const halfWidths = isoEllipseHalfWidths(dia, rw);
  const rows = 2 * halfWidths.length;
  const first = halfWidths.indexOf(dia / 2);
  return { dia, rows, halfWidths, first, last: rows - 1 - first };
}

/** The half-width of row r, 0 ≤ r < rows. */
export function isoEllipseHalfWidth(ellipse: IsoEllipse, r: number): number {
  const upper = r < ellipse.halfWidths.length ? r : ellipse.rows - 1 - r;
  return ellipse.halfWidths[upper];
}

/** The first and last column of row r, 0 ≤ r < rows. */
export function isoEllipseSpan(ellipse: IsoEllipse, r: number): [number, number] {
  const inset = ellipse.dia / 2 - isoEllipseHalfWidth(ellipse, r);
  return [inset, ellipse.dia - 1 - inset];
}
