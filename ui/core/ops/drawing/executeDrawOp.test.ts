import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, frame, layer, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';
import { opRegistry } from '../opRegistry';
import { executeDrawOp } from './executeDrawOp';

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

  it('gives every pixel the slot of its own colour when colours repeat and one colour is spelled two ways', () => {
    const history = drawingHistory();
    const pixels = [
      { x: 0, y: 0, color: '#00ff00' },
      { x: 1, y: 0, color: '#ff0000' },
      { x: 0, y: 1, color: '00FF00' },
      { x: 1, y: 1, color: '#00ff00' },
    ];
    expect(executeOp(history, { op: 'drawPixels', layerId: 'ink', palette: 'add', pixels })).toEqual({ ok: true, changed: 4 });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(Uint8Array.of(3, 1, 3, 3));
    expect(history.doc.palette.colors).toHaveLength(4);
    const refused = [{ x: 0, y: 0, color: '#0000ff' }, ...Array.from({ length: 3 }, (_, x) => ({ x: x % 2, y: 1, color: '#123456' }))];
    expect(executeOp(history, { op: 'drawPixels', layerId: 'ink', palette: 'reject', pixels: refused })).toEqual({
      ok: false,
      error: 'color #123456 is not in the palette (palette policy: reject)',
    });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(Uint8Array.of(3, 1, 3, 3));
  });

  it('lets a later entry win and stores a new cel only with the change', () => {
    const history = drawingHistory();
    const pixels = [
      { x: 1, y: 1, color: '#ff0000' },
      { x: 1, y: 1, color: 'transparent' },
      { x: 0, y: 1, color: '#0000ff' },
      { x: 0, y: 0, color: 'transparent' },
    ];
    expect(executeOp(history, { op: 'drawPixels', layerId: 'empty', frameId: 'f2', pixels })).toEqual({ ok: true, changed: 1 });
    expect(getCel(history.doc, 'empty', 'f2')?.pixels).toEqual(Uint8Array.of(0, 0, 2, 0));
    history.undo();
    expect(getCel(history.doc, 'empty', 'f2')).toBeUndefined();
  });

  it.each([
    [{ pixels: [{ x: 2, y: 0, color: '#ff0000' }] }, 'pixel out of bounds: (2, 0)'],
    [{ pixels: [{ x: 0.5, y: 0, color: '#ff0000' }] }, 'pixel coordinates must be integers, got: (0.5, 0)'],
    [{ pixels: [{ x: 0, y: 0, color: '#123456' }], palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [{ pixels: [{ x: 0, y: 0, color: 7 }] }, 'color must be a color string (hex or transparent), got: 7'],
    [{ pixels: null }, 'pixels must be an array of {x,y,color}, got: null'],
    [{ pixels: [3] }, 'each pixel must be {x,y,color}, got: 3'],
    [{ pixels: [{ x: 0, y: 0, color: '#ff0000' }, { x: 1, y: 0 }] }, 'pixels[1] has no color: each pixel is {x,y,color}'],
    [{ pixels: [{ x: 0, y: 0, color: '#ff0000', alpha: 3 }] }, "unknown key 'alpha' in pixels[0]. Accepted: x, y, color"],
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

  it.each([
    ['it added', []],
    ['an earlier op added without recording a step', [{ x: 0, y: 0, color: '#00ff00' }]],
  ])('brings back a colour %s when a redo reaches a palette without it', (_case, appendOnly) => {
    const history = drawingHistory();
    executeOp(history, { op: 'addPaletteColor', color: '#ffff00' });
    // An alpha-locked layer takes no paint on transparency, so this draw only appends its colour.
    history.doc.layers[1].alphaLocked = true;
    executeOp(history, { op: 'drawPixels', layerId: 'empty', pixels: appendOnly });
    executeOp(history, { op: 'drawPixels', layerId: 'ink', pixels: [{ x: 1, y: 0, color: '#00ff00' }] });
    history.undo();
    expect(history.doc.palette.colors).toHaveLength(5);
    history.undo();
    history.redo();
    history.redo();
    expect(history.doc.palette.colors).toEqual([0, red, blue, 0xffff00ff, 0x00ff00ff]);
    expect(getCel(history.doc, 'ink', 'f1')?.pixels).toEqual(Uint8Array.of(1, 4, 0, 2));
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

describe('the edit guards', () => {
  const drawingOps = opRegistry.filter((entry) => entry.family === 'drawing').map((entry) => entry.name);

  /** Cels no drawing op may write: a locked layer, one in a locked group, a placement, a tween-derived frame. */
  function guardedHistory() {
    return new History(
      fixtureDocument({
        layers: [
          layer('shut', { locked: true }),
          layer('group', { kind: 'group', locked: true }),
          layer('inGroup', { parentId: 'group' }),
          placing('use', 'clip-A'),
          layer('moving'),
        ],
        frames: [frame('f1'), frame('f2')],
        tweens: [{ id: 'tween-1', layerId: 'moving', fromFrameId: 'f1', toFrameId: 'f2', easing: 'linear', params: { kind: 'rotate', degrees: 10 } }],
      }),
    );
  }

  const guards = [
    ['shut', 'f1', 'layer is locked: shut'],
    ['inGroup', 'f1', 'layer is locked by a parent group: inGroup'],
    ['use', 'f1', 'placement cels are pixel-locked (clipId=clip-A): draw inside the part by passing clipId, or bakePlacement first'],
    ['moving', 'f2', 'tween-derived cel (tweenId=tween-1): bake the span first'],
  ];

  it('covers all fourteen drawing ops', () => expect(drawingOps).toHaveLength(14));

  // Each op meets one guard, the guards taken in turn, so every op and every guard is covered.
  it.each(drawingOps.map((name, i) => [name, ...guards[i % guards.length]]))(
    '%s refuses %s at %s before looking at its parameters',
    (name, layerId, frameId, error) => {
      const history = guardedHistory();
      expect(executeOp(history, { op: name, layerId, frameId })).toEqual({ ok: false, error });
      expect(history.revision).toBe(0);
    },
  );

  it('answers an op name it does not hold as unknown', () => {
    expect(executeDrawOp(drawingHistory(), { op: 'paintAll', layerId: 'ink' })).toEqual({ ok: false, error: 'unknown op: paintAll' });
  });
});

describe('a symmetry that is no record', () => {
  const mirroredOps = [
    { op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 1, y1: 0, symmetry: null },
    { op: 'drawPolygon', points: [{ x: 0, y: 0 }], symmetry: 'x' },
    { op: 'drawStroke', points: [{ x: 0, y: 0 }], symmetry: 8 },
    { op: 'fill', x: 0, y: 0, symmetry: ['x'] },
  ];

  it.each(mirroredOps)('refuses $op before adding its colour to the palette', (fields) => {
    const history = drawingHistory();
    const result = executeOp(history, { layerId: 'ink', color: '#00ff00', ...fields });
    expect(result).toEqual({ ok: false, error: expect.stringMatching(/^symmetry must be \{ax2, by2, mirrors\}, got: /) });
    expect(history.doc.palette.colors).toEqual([0, red, blue]);
  });
});
