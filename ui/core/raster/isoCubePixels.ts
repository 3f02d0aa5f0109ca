import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import type { IsoCube } from './normalizeIsoShape';
import type { IsoPixel } from './isoPixel';
import { linePiece, stairPiece, type PixelPiece } from './pixelPiece';
import { pushRowHull } from './rowHull';

const lifted = (point: Point, rows: number): Point => ({ x: point.x, y: point.y - rows });

/**
 * The cube's pixels in drawing order: its three front faces and its top, or
 * its wireframe, or the faces with the wireframe drawn over them. The base is
 * traced with stairs of the ratio's run and, with a chamfer, its four corners
 * cut by short vertical and horizontal runs. With `bounds` only the pixels
 * inside them, for work that the bounds limit.
 */
export function isoCubePixels(cube: IsoCube, bounds?: Rect): IsoPixel[] {
  const { x, y, rw, w, d, h, chamfer: c } = cube;
  const s = c / rw;
  const pattern = [rw];
  const front = { x, y };
  const right = { x: x + w, y: y - w / rw };
  const left = { x: x - d, y: y - d / rw };
  const back = { x: x + w - d, y: y - (w + d) / rw };
  const frontRight = { x: front.x + c, y: front.y - s };
  const frontLeft = { x: front.x - c, y: front.y - s };
  const rightFront = { x: right.x - c, y: right.y + s };
  const rightBack = { x: right.x - c, y: right.y - s };
  const backRight = { x: back.x + c, y: back.y + s };
  const backLeft = { x: back.x - c, y: back.y + s };
  const leftBack = { x: left.x + c, y: left.y - s };
  const leftFront = { x: left.x + c, y: left.y + s };

  const outline = (rise: number): PixelPiece[] => [
    stairPiece(lifted(frontRight, rise), lifted(rightFront, rise), pattern),
    linePiece(lifted(rightFront, rise), lifted(rightBack, rise)),
    stairPiece(lifted(rightBack, rise), lifted(backRight, rise), pattern),
    linePiece(lifted(backRight, rise), lifted(backLeft, rise)),
    stairPiece(lifted(backLeft, rise), lifted(leftBack, rise), pattern),
    linePiece(lifted(leftBack, rise), lifted(leftFront, rise)),
    stairPiece(lifted(leftFront, rise), lifted(frontLeft, rise), pattern),
    linePiece(lifted(frontLeft, rise), lifted(frontRight, rise)),
  ];
  const frontPieces = (rise: number): PixelPiece[] => [
    stairPiece(lifted(leftFront, rise), lifted(frontLeft, rise), pattern),
    linePiece(lifted(frontLeft, rise), lifted(frontRight, rise)),
    stairPiece(lifted(frontRight, rise), lifted(rightFront, rise), pattern),
  ];
  // The visible vertical edges, each drawn from the base up.
  const bends = [leftFront, frontLeft, frontRight, rightFront].map((point) => linePiece(point, lifted(point, h)));
  const topOutline = outline(h);
  const wirePieces = [...topOutline, ...bends, ...frontPieces(0)];

  const pixels: IsoPixel[] = [];
  if (!cube.wire) {
    const base = frontPieces(0);
    const top = frontPieces(h);
    const sideAt = (column: number) => (column < x ? 'left' : 'right');
    for (let k = 0; k < 3; k++) pushRowHull(pixels, [base[k], top[k], bends[k], bends[k + 1]], sideAt, bounds);
    pushRowHull(pixels, topOutline, () => 'top', bounds);
  }
  if (cube.wire || cube.edges) {
    for (const piece of wirePieces) {
      for (const point of piece.pixels(bounds)) pixels.push({ ...point, face: 'line' });
    }
  }
  return pixels;
}
