import { describe, expect, it, vi } from 'vitest';
import { getCel } from '../../document/cel';
import { fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { layoutBitmapText } from '../../raster/bitmapTextLayout';
import { executeOp } from '../executeOp';

// The layout runs as it is; the tests only look at what it was asked to lay out.
vi.mock('../../raster/bitmapTextLayout', async (importOriginal) => {
  const original = await importOriginal<typeof import('../../raster/bitmapTextLayout')>();
  return { ...original, layoutBitmapText: vi.fn(original.layoutBitmapText) };
});

/** An empty 16 × 32 cel on layer "ink", red in slot 1. */
function textHistory() {
  return new History(
    fixtureDocument({ width: 16, height: 32, palette: { colors: [0, 0xff0000ff] }, layers: [layer('ink')] }),
  );
}

function drawText(fields: Record<string, unknown>) {
  const history = textHistory();
  const result = executeOp(history, { op: 'drawText', layerId: 'ink', text: 'A', font: 'k4x6', x: 0, y: 0, color: '#ff0000', ...fields });
  const pixels = getCel(history.doc, 'ink', 'f1')?.pixels ?? new Uint8Array(16 * 32);
  const painted = new Map<string, number>();
  pixels.forEach((slot, at) => {
    if (slot !== 0) painted.set(`${at % 16},${Math.floor(at / 16)}`, slot);
  });
  return { result, painted, history };
}

const letterA = [[1, 0], [0, 1], [2, 1], [0, 2], [1, 2], [2, 2], [0, 3], [2, 3], [0, 4], [2, 4]];

function keys(points: number[][], dx = 0, dy = 0): string[] {
  return points.map(([x, y]) => `${x + dx},${y + dy}`);
}

describe('drawText', () => {
  it('stamps the glyphs at the origin in one colour, adding it to the palette, as one undoable step', () => {
    const { result, painted, history } = drawText({ x: 3, y: 2, color: '#00ff00' });
    expect(result).toEqual({ ok: true, changed: 10 });
    expect([...painted.keys()].sort()).toEqual(keys(letterA, 3, 2).sort());
    expect(new Set(painted.values())).toEqual(new Set([2]));
    expect(history.doc.palette.colors).toEqual([0, 0xff0000ff, 0x00ff00ff]);
    history.undo();
    expect(getCel(history.doc, 'ink', 'f1')).toBeUndefined();
  });

  it.each([
    ['k5x7 at scale 2 starts the second line 14 rows down, dropping the carriage return', { font: 'k5x7', scale: 2, text: 'A\r\nA' }, 0, 14],
    ['a letter spacing of 1 sets the next k4x6 glyph 5 columns on', { text: 'AA', letterSpacing: 1 }, 5, 0],
    ['a negative letter spacing pulls the next glyph closer', { text: 'AA', letterSpacing: -1 }, 3, 0],
    ['a line height of 9 starts the next line 9 rows down', { text: 'A\nA', lineHeight: 9 }, 0, 9],
  ])('%s', (_case, fields, dx, dy) => {
    const { text: _twice, ...single } = fields;
    const once = [...drawText(single).painted.keys()];
    expect(once.length).toBeGreaterThan(0);
    const twice = [...drawText(fields).painted.keys()];
    const shifted = once.map((key) => {
      const [x, y] = key.split(',').map(Number);
      return `${x + dx},${y + dy}`;
    });
    expect(twice.sort()).toEqual([...new Set([...once, ...shifted])].sort());
  });

  it.each([
    ['the canvas', { x: -1, y: 0 }, keys(letterA, -1).filter((key) => !key.startsWith('-'))],
    ['the mask', { mask: { rect: { x: 0, y: 0, w: 2, h: 3 } } }, ['1,0', '0,1', '0,2', '1,2']],
    ['both the canvas and the mask', { x: -1, mask: { rect: { x: 0, y: 0, w: 1, h: 6 } } }, ['0,0', '0,2']],
  ])('writes only the pixels inside %s', (_case, fields, expected) => {
    const { result, painted } = drawText(fields);
    expect(result).toEqual({ ok: true, changed: expected.length });
    expect([...painted.keys()].sort()).toEqual(expected.sort());
  });

  it.each([
    [{ text: '' }, 'text must be a non-empty string'],
    [{ text: 5 }, 'text must be a non-empty string'],
    [{ font: 'k9x9' }, 'unknown font: k9x9 (expected k4x6 | k5x7 | misaki)'],
    [{ x: 0.5 }, 'text origin must be integers, got: (0.5, 0)'],
    [{ y: undefined }, 'text origin must be integers, got: (0, undefined)'],
    [{ scale: 9 }, 'scale must be an integer in 1..8, got: 9'],
    [{ scale: 0 }, 'scale must be an integer in 1..8, got: 0'],
    [{ letterSpacing: 1.5 }, 'letterSpacing must be an integer, got: 1.5'],
    [{ lineHeight: 0 }, 'lineHeight must be a positive integer, got: 0'],
    [{ font: 'k5x7', text: 'aあbあ日', color: '#123456', palette: 'reject' }, "text contains characters not in font 'k5x7': あ 日"],
    [{ mask: { rect: { x: 20, y: 0, w: 2, h: 2 } } }, 'mask rect does not intersect the canvas'],
    [{ color: '#123456', palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
  ])('refuses %j, leaving nothing behind', (fields, error) => {
    const { result, painted, history } = drawText(fields);
    expect(result).toEqual({ ok: false, error });
    expect(painted.size).toBe(0);
    expect(getCel(history.doc, 'ink', 'f1')).toBeUndefined();
    expect(history.doc.palette.colors).toHaveLength(2);
    expect(history.revision).toBe(0);
  });
});

describe('drawText of a text much larger than the canvas', () => {
  it('lays out only the pixels that can land on the canvas, yet still checks every character', () => {
    const layout = vi.mocked(layoutBitmapText);
    const lines = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.repeat(40);
    const text = `${lines}\n`.repeat(20);
    layout.mockClear();
    const drawn = drawText({ text, x: -3, y: 2, scale: 2 });
    expect(drawn.result.ok).toBe(true);
    expect(drawn.painted.size).toBeGreaterThan(0);
    const { points } = layout.mock.results[0].value as ReturnType<typeof layoutBitmapText>;
    const landing = points.filter(({ x, y }) => x - 3 >= 0 && x - 3 < 16 && y + 2 >= 0 && y + 2 < 32);
    expect(points.length).toBe(landing.length);
    expect(new Set(points.map(({ x, y }) => `${x - 3},${y + 2}`))).toEqual(new Set(drawn.painted.keys()));

    const refused = drawText({ text: `${text}あ`, x: -3, y: 2 });
    expect(refused.result).toEqual({ ok: false, error: "text contains characters not in font 'k4x6': あ" });
  });
});
