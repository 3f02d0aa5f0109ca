import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { parseHexColor } from '../../document/color';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { toDocumentFile } from '../../document/toDocumentFile';
import { executeOp } from '../executeOp';

const red = 0xff0000ff;
/** Colours the palette does not hold, so that "add" would append them. */
const fresh = '#13579b';
const freshBackground = '#2468ac';

/** A 4 × 4 picture on layer "ink" with red and blue in the palette. */
function paletteHistory(): History {
  return new History(
    fixtureDocument({
      width: 4,
      height: 4,
      palette: { colors: [0, red, 0x0000ffff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', new Uint8Array(16).fill(1))]]),
    }),
  );
}

function savedText(history: History): string {
  return JSON.stringify(toDocumentFile(history.doc));
}

const stroke = { op: 'drawStroke', points: [{ x: 0, y: 0 }, { x: 3, y: 0 }], color: fresh };
const fill = { op: 'fill', x: 0, y: 0, color: fresh };
const rect = { op: 'drawShape', shape: 'rect', x0: 0, y0: 0, x1: 3, y1: 3, color: fresh };
const polygon = { op: 'drawPolygon', points: [{ x: 0, y: 0 }, { x: 3, y: 0 }, { x: 0, y: 3 }], color: fresh };
const cube = { op: 'drawIsoShape', shape: 'cube', x: 1, y: 3, ratio: [2, 1], size: { w: 2, d: 2, h: 2 }, color: fresh };
const gradient = { op: 'drawGradient', shape: 'linear', from: { x: 0, y: 0 }, to: { x: 3, y: 0 } };
const wrapRefusal = 'invalid wrap: "bogus". One of: x, y, both (omit for a plain bounded canvas)';
const missingAxis = 'symmetry.ax2 must be an integer in 0..8 (doubled pixel units), got: undefined';
const notAColor = 'color must be a color string (hex or transparent), got: nope-123';

describe('a refused drawing op leaves the palette as it was', () => {
  it.each<[string, Record<string, unknown>, string]>([
    ['a stroke with a bad wrap', { ...stroke, wrap: 'bogus' }, wrapRefusal],
    ['a stroke with an empty symmetry', { ...stroke, symmetry: {} }, missingAxis],
    ['a stroke reaching past the wrap', { ...stroke, points: [{ x: 0, y: 0 }, { x: 99, y: 0 }], wrap: 'x' }, 'with wrap, x coordinates must lie in -8..11'],
    [
      'a custom brush whose second cell is no colour',
      { ...stroke, color: undefined, brush: { kind: 'custom', w: 2, h: 1, cells: [fresh, 'nope-123'], mode: 'colors' } },
      notAColor,
    ],
    ['a fill with a bad wrap', { ...fill, wrap: 'bogus' }, wrapRefusal],
    ['a fill with an empty symmetry', { ...fill, symmetry: {} }, missingAxis],
    ['a fill whose dither background is no colour', { ...fill, dither: { bg: 'nope-123' } }, notAColor],
    ['a dithered fill with a bad wrap', { ...fill, dither: { bg: freshBackground }, wrap: 'bogus' }, wrapRefusal],
    ['a shape with a bad wrap', { ...rect, wrap: 'bogus' }, wrapRefusal],
    ['a shape with an empty symmetry', { ...rect, symmetry: {} }, missingAxis],
    ['a shape whose outline is no colour', { ...rect, filled: true, outline: 'nope-123' }, notAColor],
    [
      'a dithered shape with a mirror list that is no list',
      { ...rect, filled: true, outline: freshBackground, dither: { bg: '#0a0b0c' }, symmetry: { ax2: 4, by2: 4, mirrors: 'x' } },
      'symmetry.mirrors must be an array',
    ],
    ['a polygon with a bad wrap', { ...polygon, wrap: 'bogus' }, wrapRefusal],
    ['a polygon with an empty symmetry', { ...polygon, symmetry: {} }, missingAxis],
    [
      'pixels whose second entry lies outside',
      { op: 'drawPixels', pixels: [{ x: 0, y: 0, color: fresh }, { x: 4, y: 0, color: fresh }] },
      'pixel out of bounds: (4, 0)',
    ],
    [
      'pixels whose second colour is no colour',
      { op: 'drawPixels', pixels: [{ x: 0, y: 0, color: fresh }, { x: 1, y: 0, color: 'nope-123' }] },
      notAColor,
    ],
    ['iso faces of which one is no colour', { ...cube, faces: { top: fresh, left: 'nope-123', right: fresh } }, notAColor],
    ['iso edges that are no colour', { ...cube, faces: { top: fresh, left: fresh, right: fresh }, edges: 'nope-123' }, notAColor],
    ['a gradient whose second colour is no colour', { ...gradient, source: { kind: 'colors', fg: fresh, bg: 'nope-123' } }, notAColor],
  ])('%s', (_case, op, error) => {
    const history = paletteHistory();
    const before = savedText(history);
    expect(executeOp(history, { layerId: 'ink', ...op })).toEqual({ ok: false, error });
    expect(savedText(history)).toBe(before);
    expect(history.revision).toBe(0);
    expect(history.canUndo).toBe(false);
  });
});

describe('a drawing op that succeeds under "add"', () => {
  it('appends its new colours in the order it resolves them, outside the undo step', () => {
    const history = paletteHistory();
    const op = { ...rect, layerId: 'ink', filled: true, outline: freshBackground, dither: { bg: '#0a0b0c' } };
    expect(executeOp(history, op)).toMatchObject({ ok: true });
    const added = [fresh, freshBackground, '#0a0b0c'].map((text) => parseHexColor(text));
    expect(history.doc.palette.colors).toEqual([0, red, 0x0000ffff, ...added]);
    // The border takes the outline's slot, the inside the colour's and the background's.
    expect(getCel(history.doc, 'ink', 'f1')?.pixels[0]).toBe(4);
    expect(new Set(getCel(history.doc, 'ink', 'f1')?.pixels.slice(5, 7))).toEqual(new Set([3, 5]));
    history.undo();
    expect(history.doc.palette.colors).toHaveLength(6);
  });

  it('gives a new colour named twice one slot', () => {
    const history = paletteHistory();
    const op = { ...rect, layerId: 'ink', filled: true, outline: fresh };
    expect(executeOp(history, op)).toMatchObject({ ok: true });
    expect(history.doc.palette.colors).toEqual([0, red, 0x0000ffff, parseHexColor(fresh)]);
  });

  it('still fails on a full palette when only its draft would overflow', () => {
    const colors = Array.from({ length: 255 }, (_, slot) => (slot === 0 ? 0 : ((slot << 8) | 0xff) >>> 0));
    const history = new History(fixtureDocument({ palette: { colors }, layers: [layer('ink')] }));
    const op = { ...rect, layerId: 'ink', x1: 1, y1: 1, filled: true, outline: freshBackground };
    expect(executeOp(history, op)).toEqual({
      ok: false,
      error: "palette is full (255 opaque colors): remove a color or use palette:'snap'",
    });
    expect(history.doc.palette.colors).toHaveLength(255);
  });
});
