/** Which part of an iso solid a pixel belongs to; "line" is a wireframe or edge pixel. */
export type IsoFace = 'top' | 'left' | 'right' | 'line';

export interface IsoPixel {
  x: number;
  y: number;
  face: IsoFace;
}
