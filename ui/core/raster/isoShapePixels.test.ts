import { describe, expect, it } from 'vitest';
import type { Rect } from '../document/rect';
import type { IsoPixel } from './isoPixel';
import { isoShapePixels } from './isoShapePixels';
import { normalizeIsoShape, type IsoSolidRequest, type NormalizedIsoSolid } from './normalizeIsoShape';

const faceMarks = new Map([
  ['top', 'T'],
  ['left', 'L'],
  ['right', 'R'],
  ['line', '#'],
]);

function solid(request: IsoSolidRequest): NormalizedIsoSolid {
  const result = normalizeIsoShape({ x: 8, y: 12, ratio: [2, 1], ...request });
  if (!result.ok) throw new Error(result.error);
  return result.solid;
}

/** The pixels as they end up on a canvas of columns 0..16, later pixels over earlier ones, rows from `top`. */
function painted(pixels: IsoPixel[], top: number, bottom: number): string[] {
  const grid = new Map<string, string>();
  for (const { x, y, face } of pixels) grid.set(`${x},${y}`, faceMarks.get(face)!);
  return Array.from({ length: bottom - top + 1 }, (_, j) =>
    Array.from({ length: 17 }, (_, x) => grid.get(`${x},${top + j}`) ?? '.').join(''),
  );
}

function extent(pixels: IsoPixel[]) {
  const xs = pixels.map((pixel) => pixel.x);
  const ys = pixels.map((pixel) => pixel.y);
  return { left: Math.min(...xs), right: Math.max(...xs), top: Math.min(...ys), bottom: Math.max(...ys) };
}

const cube = { shape: 'cube', size: { w: 8, d: 8, h: 4 } };
const cylinder = { shape: 'cylinder', size: { dia: 8, h: 4 } };
const cone = { shape: 'cone', size: { dia: 8, h: 6 } };

describe('isoShapePixels', () => {
  it('spans a 2:1 cube of w 8, d 8, h 4 at (8, 12) over columns 0..16 and rows 0..12', () => {
    const pixels = isoShapePixels(solid(cube));
    expect(extent(pixels)).toEqual({ left: 0, right: 16, top: 0, bottom: 12 });
    expect(new Set(pixels.filter((pixel) => pixel.y === 12).map((pixel) => pixel.x))).toEqual(new Set([8, 9]));
  });

  it('cuts the corners of a chamfered cube, lifting its lowest row by chamfer/rw', () => {
    const pixels = isoShapePixels(solid({ ...cube, chamfer: 2 }));
    expect(extent(pixels)).toEqual({ left: 2, right: 14, top: 1, bottom: 11 });
    expect(painted(pixels, 1, 11)).toEqual([
      '.....TTTTTT......',
      '...TTTTTTTTTT....',
      '..TTTTTTTTTTTTT..',
      '..TTTTTTTTTTTTT..',
      '..TTTTTTTTTTTTT..',
      '..LLTTTTTTTTTTR..',
      '..LLLLTTTTTTRRR..',
      '..LLLLLLRRRRRRR..',
      '..LLLLLLRRRRRRR..',
      '....LLLLRRRRRR...',
      '......LLRRRR.....',
    ]);
  });

  it('draws the 2:1 cylinder of dia 8, h 4 at (8, 12) as its side and top', () => {
    const pixels = isoShapePixels(solid(cylinder));
    expect(extent(pixels)).toEqual({ left: 4, right: 11, top: 5, bottom: 12 });
    expect(painted(pixels, 5, 12)).toEqual([
      '.....TTTTTT......',
      '....TTTTTTTT.....',
      '....TTTTTTTT.....',
      '....LTTTTTTR.....',
      '....LLLLRRRR.....',
      '....LLLLRRRR.....',
      '....LLLLRRRR.....',
      '.....LLLRRR......',
    ]);
  });

  it('draws the 2:1 cone of dia 8, h 6 at (8, 12) from its two-pixel apex to the base rows 9..12', () => {
    const pixels = isoShapePixels(solid(cone));
    expect(painted(pixels, 4, 12)).toEqual([
      '.......LR........',
      '......LLRR.......',
      '......LLRR.......',
      '.....LLLRRR......',
      '.....LLLRRR......',
      '....LLLLRRRR.....',
      '....LLLLRRRR.....',
      '....LLLLRRRR.....',
      '.....LLLRRR......',
    ]);
    expect(painted(isoShapePixels(solid({ ...cone, wire: true })), 4, 12)).toEqual([
      '.......##........',
      '......#..#.......',
      '......#..#.......',
      '.....#....#......',
      '.....#....#......',
      '....#......#.....',
      '....#......#.....',
      '....#......#.....',
      '.....######......',
    ]);
  });

  it('draws a chamfered cube wireframe as the top outline, the four bends and the front of the base', () => {
    const pixels = isoShapePixels(solid({ ...cube, chamfer: 2, wire: true }));
    expect(pixels.every((pixel) => pixel.face === 'line')).toBe(true);
    expect(painted(pixels, 1, 11)).toEqual([
      '.....######......',
      '...##......##....',
      '..#..........##..',
      '..#...........#..',
      '..##..........#..',
      '..#.##......###..',
      '..#...######..#..',
      '..#...#...#...#..',
      '..##..#...#...#..',
      '....###...#.##...',
      '......######.....',
    ]);
  });

  it('draws the cylinder wireframe as both rims and the two side edges', () => {
    const pixels = isoShapePixels(solid({ ...cylinder, wire: true }));
    expect(painted(pixels, 5, 12)).toEqual([
      '.....######......',
      '....#......#.....',
      '....#......#.....',
      '....########.....',
      '....#......#.....',
      '....#......#.....',
      '....#......#.....',
      '.....######......',
    ]);
  });

  it.each([
    ['cube', cube],
    ['chamfered cube', { ...cube, chamfer: 2 }],
    ['cylinder', cylinder],
    ['cone', cone],
    ['3:1 cube', { ...cube, ratio: [3, 1], size: { w: 9, d: 6, h: 2 } }],
    ['1:1 cylinder', { ...cylinder, ratio: [1, 1], size: { dia: 10, h: 1 } }],
  ])('with edges draws the %s faces and then its wireframe over them', (_, request) => {
    const faces = isoShapePixels(solid(request));
    const wire = isoShapePixels(solid({ ...request, wire: true }));
    expect(faces.every((pixel) => pixel.face !== 'line')).toBe(true);
    expect(isoShapePixels(solid({ ...request, edges: true }))).toEqual([...faces, ...wire]);
    for (const pixel of faces) {
      if (pixel.face !== 'top') expect(pixel.face).toBe(pixel.x < 8 ? 'left' : 'right');
    }
  });

  it('draws 1:1 cube edges as plain diagonals', () => {
    const pixels = isoShapePixels(solid({ shape: 'cube', ratio: [1, 1], size: { w: 4, d: 3, h: 2 }, wire: true }));
    const front = pixels.slice(-10).map(({ x, y }) => `${x},${y}`);
    expect(front).toEqual(['5,9', '6,10', '7,11', '8,12', '8,12', '8,12', '9,11', '10,10', '11,9', '12,8']);
  });
});

describe('isoShapePixels within bounds', () => {
  const inside = (bounds: Rect) => (pixel: IsoPixel) =>
    pixel.x >= bounds.x && pixel.x < bounds.x + bounds.w && pixel.y >= bounds.y && pixel.y < bounds.y + bounds.h;

  it('keeps exactly the pixels inside the bounds, in drawing order', () => {
    const specs = [cube, { ...cube, chamfer: 2, edges: true }, cylinder, { ...cylinder, edges: true }, cone, { ...cone, edges: true }];
    const boxes: Rect[] = [
      { x: 0, y: 0, w: 16, h: 16 },
      { x: 5, y: 3, w: 4, h: 7 },
      { x: -10, y: 9, w: 40, h: 2 },
      { x: 8, y: -5, w: 1, h: 30 },
      { x: 30, y: 0, w: 5, h: 5 },
    ];
    for (const request of specs) {
      const whole = isoShapePixels(solid(request));
      for (const bounds of boxes) expect(isoShapePixels(solid(request), bounds)).toEqual(whole.filter(inside(bounds)));
    }
  });

  it('draws the visible corner of a huge solid without rasterising the rest', () => {
    const bounds = { x: 0, y: 0, w: 16, h: 16 };
    const huge = { x: 8, y: 40000, ratio: [1, 1] };
    for (const request of [
      { ...huge, shape: 'cube', size: { w: 65536, d: 65536, h: 65536 }, edges: true },
      { ...huge, shape: 'cylinder', size: { dia: 65536, h: 65536 }, edges: true },
      { ...huge, shape: 'cone', size: { dia: 65536, h: 65536 }, edges: true },
    ]) {
      const pixels = isoShapePixels(solid(request), bounds);
      expect(pixels.every(inside(bounds))).toBe(true);
      expect(new Set(pixels.map(({ x, y }) => `${x},${y}`)).size).toBe(256);
    }
  });
});
