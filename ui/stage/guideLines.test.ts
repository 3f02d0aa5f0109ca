import { describe, expect, it } from 'vitest';
import { baseGridLines, isoGuideLines, maxGuideLines } from './guideLines';

describe('baseGridLines', () => {
  it.each([
    { size: [32, 32], baseSize: 8, lines: ['x8', 'x16', 'x24', 'y8', 'y16', 'y24'] },
    { size: [32, 32], baseSize: 32, lines: [] },
    { size: [20, 10], baseSize: 8, lines: ['x8', 'x16', 'y8'] },
    { size: [16, 16], baseSize: 0.5, lines: [] },
    { size: [16, 16], baseSize: Number.NaN, lines: [] },
    { size: [0, 16], baseSize: 4, lines: [] },
  ])('$size.0 × $size.1 with base size $baseSize: $lines', ({ size: [width, height], baseSize, lines }) => {
    const found = baseGridLines(width, height, { baseSize, iso: false }).map((line) =>
      line.x0 === line.x1 ? `x${line.x0}` : `y${line.y0}`,
    );
    expect(found).toEqual(lines);
  });

  it('runs each line across the whole canvas and leaves the border out', () => {
    const lines = baseGridLines(24, 16, { baseSize: 8, iso: false });
    expect(lines).toEqual([
      { x0: 8, y0: 0, x1: 8, y1: 16 },
      { x0: 16, y0: 0, x1: 16, y1: 16 },
      { x0: 0, y0: 8, x1: 24, y1: 8 },
    ]);
  });

  it('draws nothing rather than more than the limit', () => {
    // 2000 + 2000 lines fit; one more column does not.
    expect(baseGridLines(2001, 2001, { baseSize: 1, iso: false })).toHaveLength(maxGuideLines);
    expect(baseGridLines(2002, 2001, { baseSize: 1, iso: false })).toEqual([]);
  });

  it('gives an iso document the 2:1 diamonds of its base size', () => {
    expect(baseGridLines(64, 48, { baseSize: 16, iso: true })).toEqual(
      isoGuideLines(64, 48, { tileW: 16, ratioW: 2, ratioH: 1 }),
    );
  });
});

describe('isoGuideLines', () => {
  it.each([
    { size: 200, tileW: 2, count: 1210 },
    { size: 1000, tileW: 2, count: 0 },
    { size: 64, tileW: 16, count: 2 * (2 * (Math.ceil((64 / 8 + 64 / 4) / 2) + 2) + 1) },
  ])('tile $tileW at 2:1 on $size × $size gives $count lines', ({ size, tileW, count }) => {
    expect(isoGuideLines(size, size, { tileW, ratioW: 2, ratioH: 1 })).toHaveLength(count);
  });

  it.each([
    { width: 0, height: 10, tileW: 16, ratioW: 2, ratioH: 1 },
    { width: 10, height: 10, tileW: 0, ratioW: 2, ratioH: 1 },
    { width: 10, height: 10, tileW: 16, ratioW: 0, ratioH: 1 },
    { width: 10, height: 10, tileW: 16, ratioW: 2, ratioH: -1 },
    { width: 10, height: 10, tileW: Infinity, ratioW: 2, ratioH: 1 },
  ])('draws nothing for $width × $height, tile $tileW, ratio $ratioW:$ratioH', ({ width, height, ...spec }) => {
    expect(isoGuideLines(width, height, spec)).toEqual([]);
  });

  it('meets the left edge at every multiple of the diamond height, both families, and crosses the canvas', () => {
    const width = 40;
    const height = 30;
    // Diamonds 8 wide and 4 high (half sizes 4 and 2).
    const lines = isoGuideLines(width, height, { tileW: 8, ratioW: 2, ratioH: 1 });
    const crossings = lines.map((line) => {
      const t = (0 - line.x0) / (line.x1 - line.x0);
      return line.y0 + t * (line.y1 - line.y0);
    });
    for (let k = -3; k <= 3; k++) {
      const meeting = crossings.filter((y) => Math.abs(y - 4 * k) < 1e-9);
      expect(meeting, `y = ${4 * k}`).toHaveLength(2);
    }
    for (const line of lines) {
      const slope = (line.y1 - line.y0) / (line.x1 - line.x0);
      expect(Math.abs(slope)).toBeCloseTo(0.5, 12);
      expect(Math.abs(line.x1 - line.x0)).toBeGreaterThanOrEqual(width);
      expect(Math.abs(line.y1 - line.y0)).toBeGreaterThanOrEqual(height / 2);
    }
  });
});
