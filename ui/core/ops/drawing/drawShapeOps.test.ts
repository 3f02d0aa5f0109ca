import { describe, expect, it } from 'vitest';
import { getCel } from '../../document/cel';
import { fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

const red = 0xff0000ff;
const blue = 0x0000ffff;

/** An empty 8 × 4 cel on layer "ink" with red in slot 1 and blue in slot 2. */
function canvasHistory(background = 0) {
  const history = new History(
    fixtureDocument({ width: 8, height: 4, palette: { colors: [0, red, blue] }, layers: [layer('ink')] }),
  );
  if (background) executeOp(history, { op: 'drawShape', layerId: 'ink', shape: 'rect', x0: 0, y0: 0, x1: 7, y1: 3, filled: true, color: '#0000ff' });
  return history;
}

/** The painted cells of a row as "x" marks for slot 1, "o" for slot 2, "." for transparent. */
function rows(history: History): string[] {
  const pixels = getCel(history.doc, 'ink', 'f1')?.pixels ?? new Uint8Array(32);
  return [0, 1, 2, 3].map((y) => Array.from(pixels.slice(y * 8, y * 8 + 8), (slot) => '.xo'[slot]).join(''));
}

function draw(op: Record<string, unknown>, background = 0) {
  const history = canvasHistory(background);
  const result = executeOp(history, { layerId: 'ink', color: '#ff0000', ...op });
  return { result, rows: rows(history), history };
}

describe('drawShape and drawPolygon', () => {
  it.each([
    ['a line mirrored about the edge axis', { shape: 'line', x0: 0, y0: 0, x1: 2, y1: 0, symmetry: { ax2: 8, by2: 8, mirrors: ['x'] } }, 'xxx..xxx'],
    ['a line mirrored about a pixel-centre axis', { shape: 'line', x0: 0, y0: 0, x1: 2, y1: 0, symmetry: { ax2: 7, by2: 8, mirrors: ['x'] } }, 'xxx.xxx.'],
    ['a line wrapping round', { shape: 'line', x0: 6, y0: 0, x1: 9, y1: 0, wrap: 'x' }, 'xx....xx'],
    ['a line far off a plain canvas, clipped', { shape: 'line', x0: -1000000000, y0: 0, x1: 1, y1: 0 }, 'xx......'],
  ])('draws %s', (_case, op, firstRow) => {
    const outcome = draw({ op: 'drawShape', ...op });
    expect(outcome.result.ok).toBe(true);
    expect(outcome.rows[0]).toBe(firstRow);
  });

  it('draws the 2:1 iso stair from (0,0) toward (4,4), ending at (4,2)', () => {
    expect(draw({ op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 4, y1: 4, iso: [2] }).rows).toEqual([
      'xx......',
      '..xx....',
      '....x...',
      '........',
    ]);
  });

  it('fills a rect in colour with a solid border in outline, dithering only the inside', () => {
    const op = { op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 5, y1: 3, filled: true, outline: '#0000ff' };
    expect(draw(op).rows).toEqual(['oooooo..', 'oxxxxo..', 'oxxxxo..', 'oooooo..']);
    const dithered = draw({ ...op, dither: { bg: 'transparent' } }).rows;
    expect(dithered[0]).toBe('oooooo..');
    expect(dithered[1]).toMatch(/^o[x.]{4}o\.\.$/);
    expect(dithered[1]).toContain('.');
  });

  it('leaves the pattern’s background cells alone with a transparent bg and paints them with a colour', () => {
    const op = { op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 7, y1: 0, filled: true };
    expect(draw({ ...op, dither: { bg: 'transparent', pattern: 'd12' } }, 2).rows[0]).toMatch(/^(?:(xo){4}|(ox){4})$/);
    expect(draw({ ...op, dither: { bg: '#0000ff', pattern: 'd12' } }).rows[0]).toMatch(/^(?:(xo){4}|(ox){4})$/);
    expect(draw({ ...op, dither: { bg: 'transparent', pattern: 'd12' } }).rows[0]).toMatch(/^(?:(x\.){4}|(\.x){4})$/);
  });

  it('fills a polygon even-odd and paints slot 0 without a colour', () => {
    const points = [{ x: 0, y: 0 }, { x: 3, y: 0 }, { x: 3, y: 3 }, { x: 0, y: 3 }];
    expect(draw({ op: 'drawPolygon', points, filled: true }).rows).toEqual(['xxxx....', 'xxxx....', 'xxxx....', 'xxxx....']);
    expect(draw({ op: 'drawPolygon', points, color: undefined }, 2).rows[1]).toBe('.oo.oooo');
  });

  it.each([
    [{ op: 'drawShape', shape: 'star', x0: 0, y0: 0, x1: 1, y1: 1 }, 'unknown shape: star'],
    [{ op: 'drawShape', shape: 'line', x0: 0, y0: 0.5, x1: 1, y1: 1 }, 'shape endpoints must be integers, got: 0.5'],
    [{ op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 1 }, 'shape endpoints must be integers, got: undefined'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, iso: [2] }, 'iso pattern is only valid for line, got: rect'],
    [{ op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 1, y1: 1, iso: [] }, 'iso pattern must be a non-empty list of positive integers'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, dither: { bg: 'transparent' } }, 'dither is only valid for filled shapes (filled: true)'],
    [{ op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 1, y1: 1, filled: true, outline: '#0000ff' }, 'outline needs a filled rect/ellipse (filled: true) \u2014 for a plain outline pass color without filled'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, filled: true, outline: 3 }, 'outline must be a color string (hex or transparent)'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, filled: true, dither: { bg: 1 } }, 'dither.bg must be a color string (hex or transparent)'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, filled: true, dither: { bg: 'transparent', pattern: 'd99' } }, 'unknown dither pattern: d99 (expected d18 | d14 | d12 | d34 | d78)'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, symmetry: { ax2: 8, by2: 4, mirrors: 'x' } }, 'symmetry.mirrors must be an array'],
    [{ op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 1, y1: 1, symmetry: { ax2: 8, by2: 4, mirrors: ['q'] } }, 'unknown mirror: q (expected x | y | d | a)'],
    [{ op: 'drawShape', shape: 'line', x0: -100, y0: 0, x1: 1, y1: 0, wrap: 'x' }, 'with wrap, x coordinates must lie in -16..23'],
    [{ op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 1, y1: 0, color: '#123456', palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [{ op: 'drawPolygon', points: [] }, 'points must be a non-empty array of {x,y}'],
    [{ op: 'drawPolygon', points: [{ x: 0, y: 'a' }] }, 'polygon points must be integers, got: (0, a)'],
    [{ op: 'drawPolygon', points: [{ x: 0, y: 0 }], dither: { bg: 'transparent' } }, 'dither is only valid for a filled polygon (filled: true)'],
  ])('refuses %j', (op, error) => {
    const outcome = draw(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.history.revision).toBe(0);
    expect(getCel(outcome.history.doc, 'ink', 'f1')).toBeUndefined();
  });
});
