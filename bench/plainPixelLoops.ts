/**
 * Flood fill and brush stamping written the plain way, for the fill and
 * stroke benchmarks to measure the editor against: no mask, ink, wrap,
 * symmetry or undo, on square byte canvases of `side` pixels.
 */
import type { Point } from '../ui/core/document/point';
import { brushStamp } from '../ui/core/raster/brushStamp';
import { linePixels } from '../ui/core/raster/linePixels';

/** The plain scanline fill: the same-valued 4-connected region of `sample` from the seed, written into a copy of `pixels`. */
export function plainScanlineFill(side: number, pixels: Uint8Array, sample: Uint8Array, seed: number, slot: number): Uint8Array {
  const out = pixels.slice();
  const target = sample[seed];
  const visited = new Uint8Array(side * side);
  let stack = new Int32Array(1024);
  let top = 0;
  stack[top++] = seed;
  while (top > 0) {
    const at = stack[--top];
    if (visited[at]) continue;
    const rowStart = at - (at % side);
    let left = at;
    while (left > rowStart && !visited[left - 1] && sample[left - 1] === target) left--;
    let right = at;
    while (right < rowStart + side - 1 && !visited[right + 1] && sample[right + 1] === target) right++;
    for (let i = left; i <= right; i++) {
      visited[i] = 1;
      out[i] = slot;
    }
    for (const row of [rowStart - side, rowStart + side]) {
      if (row < 0 || row >= side * side) continue;
      let inRun = false;
      for (let i = left - rowStart + row; i <= right - rowStart + row; i++) {
        const open = !visited[i] && sample[i] === target;
        if (open && !inRun) {
          if (top === stack.length) {
            const grown = new Int32Array(stack.length * 2);
            grown.set(stack);
            stack = grown;
          }
          stack[top++] = i;
        }
        inRun = open;
      }
    }
  }
  return out;
}

/** The plain stamp loop: the round brush at every pixel of every line, clipped to the canvas. */
export function plainStampLoop(side: number, points: readonly Point[], size: number): Uint8Array {
  const pixels = new Uint8Array(side * side);
  const stamp = brushStamp({ kind: 'round', size });
  const dx = Int32Array.from(stamp, (o) => o.x);
  const dy = Int32Array.from(stamp, (o) => o.y);
  const stampAt = (cx: number, cy: number) => {
    for (let k = 0; k < dx.length; k++) {
      const x = cx + dx[k];
      const y = cy + dy[k];
      if (x >= 0 && x < side && y >= 0 && y < side) pixels[y * side + x] = 1;
    }
  };
  stampAt(points[0].x, points[0].y);
  for (let i = 1; i < points.length; i++) {
    const line = linePixels(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    for (let k = 1; k < line.length; k++) stampAt(line[k].x, line[k].y);
  }
  return pixels;
}
