import { describe, expect, it } from 'vitest';
import type { Point } from '../document/point';
import { getBitmapFont } from './bitmapFontCache';
import type { DecodedBitmapFont } from './bitmapFontDecoding';
import { layoutBitmapText } from './bitmapTextLayout';
import { integerStream, pointsInside } from './pointFixtures';

const k4x6 = getBitmapFont('k4x6')!;
const k5x7 = getBitmapFont('k5x7')!;
const misaki = getBitmapFont('misaki')!;

const keys = (points: Point[]) => points.map(({ x, y }) => `${x},${y}`);
const sortedKeys = (points: Point[]) => [...new Set(keys(points))].sort();
const shifted = (points: Point[], dx: number, dy: number) => points.map(({ x, y }) => ({ x: x + dx, y: y + dy }));

/** A two-row font whose "#" inks five columns but advances four, like a full block. */
const blockFont: DecodedBitmapFont = {
  id: 'k4x6',
  name: 'blocks',
  cellH: 2,
  baseline: 2,
  lineHeight: 2,
  glyphs: new Map([['#', { w: 4, rows: Uint8Array.of(0xf8, 0x00) }]]),
};

/** The pixels of a hollow box w wide and h high at (x, y). */
function hollowBox(x: number, y: number, w: number, h: number): Point[] {
  const pixels: Point[] = [];
  for (let i = 0; i < w; i++) pixels.push({ x: x + i, y }, { x: x + i, y: y + h - 1 });
  for (let j = 1; j < h - 1; j++) pixels.push({ x, y: y + j }, { x: x + w - 1, y: y + j });
  return pixels;
}

/** Every pixel blown up to a scale × scale block. */
const scaled = (points: Point[], scale: number) =>
  points.flatMap(({ x, y }) =>
    Array.from({ length: scale * scale }, (_, k) => ({
      x: x * scale + (k % scale),
      y: y * scale + Math.floor(k / scale),
    })),
  );

describe('layoutBitmapText', () => {
  it('marks a glyph row by row, leftmost pixel first', () => {
    const layout = layoutBitmapText('A', k4x6);
    expect(keys(layout.points)).toEqual(['1,0', '0,1', '2,1', '0,2', '1,2', '2,2', '0,3', '2,3', '0,4', '2,4']);
    expect(layout).toMatchObject({ missing: [], width: 4, height: 6 });
  });

  it('advances each glyph by its own width, mixing half and full widths', () => {
    const a = layoutBitmapText('A', misaki).points;
    const hiragana = layoutBitmapText('あ', misaki).points;
    const mixed = layoutBitmapText('Aあ', misaki);
    expect(mixed.points).toEqual([...a, ...shifted(hiragana, 4, 0)]);
    expect(mixed.width).toBe(12);
  });

  it('adds letter spacing between characters but not after the last one', () => {
    const layout = layoutBitmapText('AB', k5x7, { letterSpacing: 1 });
    expect(layout.width).toBe(11);
    expect(layout.points.slice(layoutBitmapText('A', k5x7).points.length)).toEqual(
      shifted(layoutBitmapText('B', k5x7).points, 6, 0),
    );
  });

  it('overlaps characters under negative spacing and keeps the repeated pixels', () => {
    const layout = layoutBitmapText('AA', k4x6, { letterSpacing: -2 });
    expect(layout.points).toHaveLength(20);
    expect(sortedKeys(layout.points)).toHaveLength(16);
    expect(layout.width).toBe(6);
    expect(layoutBitmapText('AA', k4x6, { letterSpacing: -5 }).width).toBe(0);
  });

  it('draws ink past the advance of a glyph over the first column of the next character', () => {
    const layout = layoutBitmapText('##', blockFont);
    expect(keys(layout.points).filter((key) => key === '4,0')).toHaveLength(2);
    expect(layout.width).toBe(8);
  });

  it('stacks lines by the line height, which may make them overlap', () => {
    const two = layoutBitmapText('A\nB', k5x7);
    expect(two.height).toBe(14);
    expect(two.points.slice(layoutBitmapText('A', k5x7).points.length)).toEqual(
      shifted(layoutBitmapText('B', k5x7).points, 0, 7),
    );
    const tight = layoutBitmapText('A\nA', k4x6, { lineHeight: 3 });
    expect(tight.height).toBe(6);
    expect(Math.max(...tight.points.map((point) => point.y))).toBe(7);
  });

  it('takes the widest line as the width', () => {
    expect(layoutBitmapText('AB\nABC\n\nA', k5x7).width).toBe(15);
  });

  it('scales every pixel to a block and multiplies width and height', () => {
    const layout = layoutBitmapText('A', k4x6, { scale: 2 });
    expect(layout.points).toEqual(scaled(layoutBitmapText('A', k4x6).points, 2));
    expect(keys(layout.points.slice(0, 4))).toEqual(['2,0', '3,0', '2,1', '3,1']);
    expect(layout).toMatchObject({ width: 8, height: 12 });
    expect(layoutBitmapText('A\nB', k5x7, { scale: 2 }).height).toBe(28);
  });

  it('drops carriage returns', () => {
    expect(layoutBitmapText('A\r\nB\r', k5x7)).toEqual(layoutBitmapText('A\nB', k5x7));
    expect(layoutBitmapText('\r', k5x7)).toEqual({ points: [], missing: [], width: 0, height: 7 });
  });

  it('gives an empty text no size', () => {
    expect(layoutBitmapText('', k5x7, { scale: 3 })).toEqual({ points: [], missing: [], width: 0, height: 0 });
  });

  it('lists missing characters once each in order of first appearance, taking no space without tofu', () => {
    const layout = layoutBitmapText('あA\tいあ😀い', k5x7);
    expect(layout.missing).toEqual(['あ', '\t', 'い', '😀']);
    expect(layout.points).toEqual(layoutBitmapText('A', k5x7).points);
    expect(layout.width).toBe(5);
  });

  it.each([
    ['k4x6', k4x6, 4, 5, 5],
    ['k5x7', k5x7, 4, 6, 5],
    ['misaki', misaki, 5, 7, 6],
  ])('draws a %s placeholder as a %i×%i hollow box advancing %i', (_, font, w, h, advance) => {
    const layout = layoutBitmapText('😀A', font, { tofu: true });
    const boxPixels = layout.points.length - layoutBitmapText('A', font).points.length;
    expect(sortedKeys(layout.points.slice(0, boxPixels))).toEqual(sortedKeys(hollowBox(0, 0, w, h)));
    expect(layout.points.slice(boxPixels)).toEqual(shifted(layoutBitmapText('A', font).points, advance, 0));
    expect(layout.missing).toEqual(['😀']);
  });

  it('places placeholders with letter spacing, on later lines and scaled', () => {
    const layout = layoutBitmapText('A\nA\u3042', k5x7, { tofu: true, letterSpacing: 2, lineHeight: 9, scale: 2 });
    const before = layoutBitmapText('A\nA', k5x7, { letterSpacing: 2, lineHeight: 9, scale: 2 }).points.length;
    const box = layout.points.slice(before);
    expect(sortedKeys(box)).toEqual(sortedKeys(scaled(hollowBox(7, 9, 4, 6), 2)));
    expect(layout.width).toBe((5 + 2 + 5) * 2);
    expect(layout.height).toBe(36);
  });

  it('lists within a clip exactly the whole layout’s pixels inside it, in order, the rest unchanged', () => {
    const next = integerStream(977);
    const fonts = [k4x6, k5x7, misaki, blockFont];
    // Glyphs of every font, full and half widths, block ink past the advance, characters some fonts lack, breaks.
    const characters = ['A', 'g', '#', '█', 'あ', 'ｱ', '日', '😀', ' ', '\n', '\r', '\u3000'];
    for (let n = 0; n < 1500; n++) {
      const text = Array.from({ length: next(0, 30) }, () => characters[next(0, characters.length - 1)]).join('');
      const font = fonts[next(0, fonts.length - 1)];
      const options = {
        scale: next(1, 4),
        letterSpacing: next(-9, 3),
        lineHeight: next(1, 10),
        tofu: next(0, 1) === 1,
      };
      const whole = layoutBitmapText(text, font, options);
      const clip = { x: next(-10, 80), y: next(-10, 60), w: next(0, 40), h: next(0, 30) };
      const clipped = layoutBitmapText(text, font, { ...options, clip });
      expect({ n, ...clipped }).toEqual({ n, ...whole, points: pointsInside(whole.points, clip) });
    }
  });
});
