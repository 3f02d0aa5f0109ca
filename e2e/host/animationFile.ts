import { celKey, createCel } from '../../ui/core/document/cel';
import { packRgba } from '../../ui/core/document/color';
import { createDocument } from '../../ui/core/document/createDocument';
import type { Cel } from '../../ui/core/document/document';
import { newId } from '../../ui/core/document/recordId';
import { writeDocumentFile } from './writeDocumentFile';

/** The shape of an animator's large animation: a 256² canvas, 120 frames of 80 ms, 16 layers. */
export const animationSide = 256;
export const animationFrameCount = 120;
export const animationLayerCount = 16;
export const animationFrameMs = 80;

/** How large the animation is drawn, and how many pictures of its own each layer has. */
export interface AnimationShape {
  side: number;
  /**
   * Pictures per layer, each shared by the cels of every such-many frames (frame f shows picture
   * f mod this); as many as there are frames gives every cel its own picture.
   */
  picturesPerLayer: number;
}

/** Every cel its own picture. */
export const animationShape: AnimationShape = { side: animationSide, picturesPerLayer: animationFrameCount };

/** The bytes of the distinct pictures the animation's cels hold (one byte a pixel). */
export function distinctPixelBytes({ side, picturesPerLayer }: AnimationShape): number {
  return side * side * animationLayerCount * Math.min(picturesPerLayer, animationFrameCount);
}

/**
 * Writes that animation with the core's writer: a band per layer that moves with the frame, so
 * that every frame shows something new. A shared picture is one image of the file, its cels linked.
 */
export function writeAnimationFile(path: string, shape: AnimationShape = animationShape): void {
  const { side } = shape;
  const picturesPerLayer = Math.min(shape.picturesPerLayer, animationFrameCount);
  const document = createDocument(side, side);
  document.palette.colors = [0, ...Array.from({ length: 24 }, (_, i) => packRgba((i * 53) & 255, 255 - i * 9, (i * 97) & 255, i % 8 === 7 ? 150 : 255))];
  document.layers = [];
  document.frames = Array.from({ length: animationFrameCount }, () => ({ id: newId('frame'), durationMs: animationFrameMs }));
  document.cels.clear();
  // 120 × 12 pixels at 256², in proportion at other sizes.
  const bandWidth = Math.round((side * 15) / 32);
  const bandRows = Math.round((side * 3) / 64);
  for (let k = 0; k < animationLayerCount; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: 1 });
    const pictures: Cel[] = [];
    document.frames.forEach((frame, f) => {
      const shared = pictures[f % picturesPerLayer];
      if (shared) {
        document.cels.set(celKey(layerId, frame.id), { ...shared, frameId: frame.id });
        return;
      }
      const pixels = new Uint8Array(side * side);
      const left = (f * 3 + k * 7) % (side / 2);
      for (let y = (k * 16 + f) % side, row = 0; row < bandRows; row++, y = (y + 1) % side) {
        pixels.fill(1 + ((k + f + row) % 24), y * side + left, y * side + left + bandWidth);
      }
      const cel = createCel(layerId, frame.id, pixels);
      pictures.push(cel);
      document.cels.set(celKey(layerId, frame.id), cel);
    });
  }
  writeDocumentFile(path, document);
}
