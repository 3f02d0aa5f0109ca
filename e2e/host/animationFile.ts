import { celKey, createCel } from '../../ui/core/document/cel';
import { packRgba } from '../../ui/core/document/color';
import { createDocument } from '../../ui/core/document/createDocument';
import { newId } from '../../ui/core/document/recordId';
import { writeDocumentFile } from './writeDocumentFile';

/** The shape of an animator's large animation: a 256² canvas, 120 frames of 80 ms, 16 layers. */
export const animationSide = 256;
export const animationFrameCount = 120;
export const animationLayerCount = 16;
export const animationFrameMs = 80;

/**
 * Writes that animation with the core's writer, each cel its own picture: a band per layer that
 * moves with the frame, so that every frame shows something new.
 */
export function writeAnimationFile(path: string): void {
  const side = animationSide;
  const document = createDocument(side, side);
  document.palette.colors = [0, ...Array.from({ length: 24 }, (_, i) => packRgba((i * 53) & 255, 255 - i * 9, (i * 97) & 255, i % 8 === 7 ? 150 : 255))];
  document.layers = [];
  document.frames = Array.from({ length: animationFrameCount }, () => ({ id: newId('frame'), durationMs: animationFrameMs }));
  document.cels.clear();
  for (let k = 0; k < animationLayerCount; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: 1 });
    document.frames.forEach((frame, f) => {
      const pixels = new Uint8Array(side * side);
      const left = (f * 3 + k * 7) % 128;
      for (let y = (k * 16 + f) % side, row = 0; row < 12; row++, y = (y + 1) % side) pixels.fill(1 + ((k + f + row) % 24), y * side + left, y * side + left + 120);
      document.cels.set(celKey(layerId, frame.id), createCel(layerId, frame.id, pixels));
    });
  }
  writeDocumentFile(path, document);
}
