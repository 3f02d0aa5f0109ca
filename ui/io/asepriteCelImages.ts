import type { PixelBudget } from './importPixelBudget';
import type { AseCel, ParsedAseprite } from './readAsepriteFile';

/**
 * Per layer index of the file, the canvas-size picture each frame shows, or null. Frames whose
 * cels lead to the same cel hold the very same array, so they stay linked. Indexed files give one
 * byte per pixel (palette indices with the transparent index moved to 0), the others straight RGBA.
 */
export type AseCelImages = Map<number, (Uint8Array | null)[]>;

type CelAt = (frame: number, layer: number) => AseCel | undefined;

/**
 * The cel a cel stands for once links are followed; null for a missing target or a loop. Every
 * cel on the way is remembered with the answer, so a long chain of links is walked only once.
 */
function followLinks(celAt: CelAt, cel: AseCel, resolved: Map<AseCel, AseCel | null>): AseCel | null {
  const path: AseCel[] = [];
  const onPath = new Set<AseCel>();
  let current: AseCel | undefined = cel;
  let answer: AseCel | null;
  for (;;) {
    if (!current || onPath.has(current)) {
      answer = null;
      break;
    }
    const known = resolved.get(current);
    if (known !== undefined) {
      answer = known;
      break;
    }
    if (current.link === null) {
      answer = current;
      break;
    }
    path.push(current);
    onPath.add(current);
    current = celAt(current.link, current.layerIndex);
  }
  for (const step of path) resolved.set(step, answer);
  return answer;
}

/** An index of the file, swapped so that the transparent index is 0 (and 0 takes its place). */
function swappedIndex(index: number, transparentIndex: number): number {
  if (index === transparentIndex) return 0;
  return index === 0 ? transparentIndex : index;
}

/** The cel's pixels put down on a blank canvas-size picture; what falls outside the canvas is dropped. */
function canvasImage(file: ParsedAseprite, cel: AseCel, budget: PixelBudget): Uint8Array {
  const { width, height, depth, transparentIndex } = file;
  const outBytes = depth === 8 ? 1 : 4;
  budget.charge(width * height * outBytes);
  const out = new Uint8Array(width * height * outBytes);
  const x0 = Math.max(0, cel.x);
  const x1 = Math.min(width, cel.x + cel.width);
  if (x1 <= x0) return out;
  const pixels = cel.pixels;
  for (let row = Math.max(0, cel.y); row < Math.min(height, cel.y + cel.height); row++) {
    const from = (row - cel.y) * cel.width + (x0 - cel.x);
    const to = row * width + x0;
    const count = x1 - x0;
    if (depth === 32) {
      out.set(pixels.subarray(from * 4, (from + count) * 4), to * 4);
      continue;
    }
    for (let k = 0; k < count; k++) {
      if (depth === 8) {
        out[to + k] = swappedIndex(pixels[from + k], transparentIndex);
      } else {
        const grey = pixels[(from + k) * 2];
        const at = (to + k) * 4;
        out[at] = grey;
        out[at + 1] = grey;
        out[at + 2] = grey;
        out[at + 3] = pixels[(from + k) * 2 + 1];
      }
    }
  }
  return out;
}

/** Every layer's picture per frame, cels followed through their links and made canvas-size once each. */
export function aseCelImages(file: ParsedAseprite, budget: PixelBudget): AseCelImages {
  const celsByFrame = file.frames.map((frame) => new Map(frame.cels.map((cel) => [cel.layerIndex, cel])));
  const celAt: CelAt = (frame, layer) => celsByFrame[frame]?.get(layer);
  const resolved = new Map<AseCel, AseCel | null>();
  const images = new Map<AseCel, Uint8Array>();
  const out: AseCelImages = new Map();
  celsByFrame.forEach((cels, frame) => {
    for (const [layer, cel] of cels) {
      const source = followLinks(celAt, cel, resolved);
      if (!source) continue;
      let image = images.get(source);
      if (!image) {
        image = canvasImage(file, source, budget);
        images.set(source, image);
      }
      let perFrame = out.get(layer);
      if (!perFrame) {
        perFrame = new Array<Uint8Array | null>(file.frames.length).fill(null);
        out.set(layer, perFrame);
      }
      perFrame[frame] = image;
    }
  });
  return out;
}
