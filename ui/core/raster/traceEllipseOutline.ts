/**
 * Calls `plot` for every outline point of the ellipse inscribed in the box
 * from (x0, y0) to (x1, y1), in drawing order, exactly as the integer
 * ellipse-in-rectangle algorithm produces them, repeats included. The box
 * must be at least two pixels wide and high. Every value stays an exact
 * double while the box's sides are at most `maxTracedEllipseSide`.
 */
export function traceEllipseOutline(
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  plot: (x: number, y: number) => void,
): void {
  const a = Math.abs(x1 - x0);
  const b = Math.abs(y1 - y0);
  const b1 = b % 2;
  let dx = 4 * (1 - a) * b * b;
  let dy = 4 * (b1 + 1) * a * a;
  let err = dx + dy + b1 * a * a;
  let left = Math.min(x0, x1);
  let right = left + a;
  let ylo = Math.min(y0, y1) + Math.floor((b + 1) / 2);
  let yhi = ylo - b1;
  const a8 = 8 * a * a;
  const b8 = 8 * b * b;
  while (left <= right) {
    plot(right, ylo);
    plot(left, ylo);
    plot(left, yhi);
    plot(right, yhi);
    const e2 = 2 * err;
    if (e2 <= dy) {
      ylo++;
      yhi--;
      dy += a8;
      err += dy;
    }
    if (e2 >= dx || 2 * err > dy) {
      left++;
      right--;
      dx += b8;
      err += dx;
    }
  }
  // Very flat ellipses end the loop before reaching their tips.
  while (ylo - yhi <= b) {
    plot(left - 1, ylo);
    plot(right + 1, ylo);
    ylo++;
    plot(left - 1, yhi);
    plot(right + 1, yhi);
    yhi--;
  }
}

/**
 * The longest box side that `traceEllipseOutline` handles exactly: its error
 * terms grow like side³ and stay below 2^52 up to here.
 */
export const maxTracedEllipseSide = 65536;
