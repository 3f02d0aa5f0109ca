import type { Quad } from '../document/deformer';

/** The canvas rectangle as a quad: top-left, top-right, bottom-right, bottom-left. */
export function canvasQuad(width: number, height: number): Quad {
  return [
    { x: 0, y: 0 },
    { x: width, y: 0 },
    { x: width, y: height },
    { x: 0, y: height },
  ];
}
