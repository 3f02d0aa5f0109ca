import type { JitterTarget } from '../document/deformer';

/** Regions of one colour larger than this are flat areas, not texture. */
const textureSpeckLimit = 12;

/** Non-zero pixels whose eight neighbours all lie on the canvas and are non-zero. */
function interiorMask(pixels: Uint8Array, width: number, height: number): Uint8Array {
  const mask = new Uint8Array(width * height);
  for (let y = 1; y < height - 1; y++) {
    for (let x = 1; x < width - 1; x++) {
      let inside = true;
      for (let dy = -1; dy <= 1 && inside; dy++) {
        for (let dx = -1; dx <= 1 && inside; dx++) inside = pixels[(y + dy) * width + x + dx] !== 0;
      }
      if (inside) mask[y * width + x] = 1;
    }
  }
  return mask;
}

/** Clears every 4-connected region of one non-zero index that holds more than the speck limit. */
function clearFlatRegions(mask: Uint8Array, pixels: Uint8Array, width: number): void {
  const seen = new Uint8Array(pixels.length);
  const region: number[] = [];
  const visit = (next: number, index: number): void => {
    if (seen[next] || pixels[next] !== index) return;
    seen[next] = 1;
    region.push(next);
  };
  for (let start = 0; start < pixels.length; start++) {
    const index = pixels[start];
    if (index === 0 || seen[start]) continue;
    region.length = 0;
    visit(start, index);
    // The region list doubles as the queue of pixels still to spread from.
    for (let k = 0; k < region.length; k++) {
      const at = region[k];
      const x = at % width;
      if (x > 0) visit(at - 1, index);
      if (x < width - 1) visit(at + 1, index);
      if (at >= width) visit(at - width, index);
      if (at + width < pixels.length) visit(at + width, index);
    }
    if (region.length > textureSpeckLimit) for (const at of region) mask[at] = 0;
  }
}

/**
 * Where jitter may move the sampling position (1) and where it must not (0).
 * The outline of every shape stays still; "texture" also keeps flat areas
 * still, so that only small specks of colour are roughened.
 */
export function jitterMask(
  pixels: Uint8Array,
  width: number,
  height: number,
  target: Exclude<JitterTarget, 'all'>,
): Uint8Array {
  const mask = interiorMask(pixels, width, height);
  if (target === 'texture') clearFlatRegions(mask, pixels, width);
  return mask;
}
