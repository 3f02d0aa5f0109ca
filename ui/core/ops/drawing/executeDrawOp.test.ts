import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, frame, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

const red = 0xff0000ff;
const blue = 0x0000ffff;

/** A 2 × 2 picture: layer "ink" with a cel on f1, layer "empty" with none, a locked layer. */
function drawingHistory(fields: Parameters<typeof fixtureDocument>[0] = {}) {
  return new History(
    fixtureDocument({
      palette: { colors: [0, red, blue] },
      layers: [layer('ink'), layer('empty'), layer('shut', { locked: true })],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(1, 0, 0, 2))]]),
      ...fields,
    }),
  );
}

describe('drawPixels', () => {
  it.each([
    ['add', '#00ff00', Uint8Array.of(3, 0, 0, 2), 4],
    ['snap', '#fe0101', Uint8Array.of(1, 0, 0, 2), 3],
    ['reject', '#0000ff', Uint8Array.of(2, 0, 0, 2), 3],
  ])('places a colour under palette %s', (palette, color, pixels, paletteLength) => {
    const history = drawingHistory();
    const result = executeOp(history, { op: 'drawPixels', layerId: 'ink', palette, pixels: [{ x: 0, y: 0, color }] });
    expect(result).toEqual({ ok: true, changed: pixels[0] === 1 ? 0 : 1 });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(pixels);
    expect(history.doc.palette.colors).toHaveLength(paletteLength);
  });

  it('lets a later entry win, paints slot 0 without a colour and stores a new cel only with the change', () => {
    const history = drawingHistory();
    const pixels = [
      { x: 1, y: 1, color: '#ff0000' },
      { x: 1, y: 1, color: 'transparent' },
      { x: 0, y: 1, color: '#0000ff' },
      { x: 0, y: 0 },
    ];
    expect(executeOp(history, { op: 'drawPixels', layerId: 'empty', frameId: 'f2', pixels })).toEqual({ ok: true, changed: 1 });
    expect(getCel(history.doc, 'empty', 'f2')?.pixels).toEqual(Uint8Array.of(0, 0, 2, 0));
    history.undo();
    expect(getCel(history.doc, 'empty', 'f2')?.pixels).toEqual(Uint8Array.of(0, 0, 0, 0));
  });

  it.each([
    [{ pixels: [{ x: 2, y: 0, color: '#ff0000' }] }, 'pixel out of bounds: (2, 0)'],
    [{ pixels: [{ x: 0.5, y: 0, color: '#ff0000' }] }, 'pixel coordinates must be integers, got: (0.5, 0)'],
    [{ pixels: [{ x: 0, y: 0, color: '#123456' }], palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [{ pixels: [{ x: 0, y: 0, color: 7 }] }, 'color must be a color string (hex or transparent), got: 7'],
    [{ pixels: null }, 'pixels must be an array of {x,y,color}, got: null'],
    [{ pixels: [3] }, 'each pixel must be {x,y,color}, got: 3'],
    [{ pixels: [], palette: 'grow' }, 'invalid palette policy: grow (expected add | snap | reject)'],
    [{ pixels: [], layerId: 'shut' }, 'layer is locked: shut'],
    [{ pixels: [], layerId: 'gone' }, 'unknown layer: gone'],
    [{ pixels: [], frameId: 'f9' }, 'unknown frame: f9'],
  ])('refuses %j, changing nothing', (fields, error) => {
    const history = drawingHistory();
    const before = getCel(history.doc, 'ink', 'f1')?.pixels.slice();
    expect(executeOp(history, { op: 'drawPixels', layerId: 'ink', ...fields })).toEqual({ ok: false, error });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(before);
    expect(history.revision).toBe(0);
  });

  it('fails with the palette-full message under add on a full palette, while snap still paints', () => {
    const colors = Array.from({ length: 256 }, (_, slot) => (slot === 0 ? 0 : ((slot << 8) | 0xff) >>> 0));
    const history = drawingHistory({ palette: { colors } });
    const op = { op: 'drawPixels', layerId: 'ink', pixels: [{ x: 1, y: 0, color: '#ff0000' }] };
    expect(executeOp(history, op)).toEqual({
      ok: false,
      error: "palette is full (255 opaque colors): remove a color or use palette:'snap'",
    });
    expect(executeOp(history, { ...op, palette: 'snap' })).toEqual({ ok: true, changed: 1 });
    expect(history.doc.palette.colors).toHaveLength(256);
  });

  it('never paints on transparency or erases under alpha lock', () => {
    const history = drawingHistory({ layers: [layer('ink', { alphaLocked: true })] });
    const pixels = [
      { x: 0, y: 0, color: 'transparent' },
      { x: 1, y: 0, color: '#0000ff' },
      { x: 1, y: 1, color: '#ff0000' },
    ];
    expect(executeOp(history, { op: 'drawPixels', layerId: 'ink', pixels })).toEqual({ ok: true, changed: 1 });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(Uint8Array.of(1, 0, 0, 1));
  });
});

describe('clearLayer', () => {
  it('makes the cel transparent and counts the pixels that were not', () => {
    const history = drawingHistory();
    expect(executeOp(history, { op: 'clearLayer', layerId: 'ink' })).toEqual({ ok: true, changed: 2 });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(new Uint8Array(4));
  });

  it('changes nothing on an empty cel and stores none', () => {
    const history = drawingHistory();
    expect(executeOp(history, { op: 'clearLayer', layerId: 'empty', frameId: 'f2' })).toEqual({ ok: true, changed: 0 });
    expect(getCel(history.doc, 'empty', 'f2')).toBeUndefined();
    expect(history.canUndo).toBe(false);
  });

  it('refuses a locked layer', () => {
    expect(executeOp(drawingHistory(), { op: 'clearLayer', layerId: 'shut' })).toEqual({
      ok: false,
      error: 'layer is locked: shut',
    });
  });
});

describe('drawing ops not built yet', () => {
  it.each(['drawText', 'drawIsoShape'])('%s is refused as unknown, changing nothing', (name) => {
    const history = drawingHistory();
    expect(executeOp(history, { op: name, layerId: 'ink' })).toEqual({ ok: false, error: `unknown op: ${name}` });
    expect(history.revision).toBe(0);
  });
});
