import { celKey, createCel } from '../ui/core/document/cel';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import type { Document } from '../ui/core/document/document';
import { newId } from '../ui/core/document/recordId';

/** The canvas side and layer count of the benchmarks' large animation. */
export const animationSide = 256;
export const animationLayerCount = 16;

/** How a cel's pixels are filled: layer k at frame f. */
export type CelPattern = (pixels: Uint8Array, k: number, f: number) => void;

/** Every seventh pixel from the layer's index, in slot 1 or 2. */
const sparseStripes: CelPattern = (pixels, k) => {
  for (let i = k; i < pixels.length; i += 7) pixels[i] = 1 + ((i + k) % 2);
};

/** A 256 × 256 document of the given frames, each of its 16 layers with its own image in every frame. */
export function animation(frameCount: number, pattern: CelPattern = sparseStripes): Document {
  const side = animationSide;
  const document = createDocument(side, side);
  document.palette.colors = [0, packRgba(255, 0, 0), packRgba(0, 255, 0)];
  document.layers = [];
  document.frames = [];
  document.cels.clear();
  for (let f = 0; f < frameCount; f++) document.frames.push({ id: newId('frame'), durationMs: 100 });
  for (let k = 0; k < animationLayerCount; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: 1 });
    document.frames.forEach((frame, f) => {
      const pixels = new Uint8Array(side * side);
      pattern(pixels, k, f);
      document.cels.set(celKey(layerId, frame.id), createCel(layerId, frame.id, pixels));
    });
  }
  return document;
}
