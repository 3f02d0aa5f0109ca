import { celKey, createCel } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import { createDocument } from '../core/document/createDocument';
import type { Document } from '../core/document/document';

export interface AnimationShape {
  width: number;
  height: number;
  layers: number;
  frames: number;
}

/**
 * An animation for tests and benchmarks: layers "layer-0".. bottom to top and
 * frames "frame-0".., every cel its own image holding a sparse pattern that
 * differs from frame to frame, in slots 1..3 (the third half transparent).
 */
export function animationDocument({ width, height, layers, frames }: AnimationShape): Document {
  const document = createDocument(width, height);
  document.palette.colors = [0, packRgba(200, 40, 40), packRgba(40, 200, 40), packRgba(40, 40, 200, 128)];
  document.layers = Array.from({ length: layers }, (_, k) => ({
    id: `layer-${k}`,
    name: `Layer ${k + 1}`,
    visible: true,
    opacity: 1,
  }));
  document.frames = Array.from({ length: frames }, (_, f) => ({ id: `frame-${f}`, durationMs: 100 }));
  document.cels.clear();
  for (let k = 0; k < layers; k++) {
    for (let f = 0; f < frames; f++) {
      const pixels = new Uint8Array(width * height);
      for (let i = (k + f) % 5; i < pixels.length; i += 5 + k) pixels[i] = 1 + ((k + f) % 3);
      document.cels.set(celKey(`layer-${k}`, `frame-${f}`), createCel(`layer-${k}`, `frame-${f}`, pixels));
    }
  }
  return document;
}
