import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import type { Document, SymmetryMirror, TileMode } from '../../document/document';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import type { Point } from '../../document/point';
import type { BrushSpec } from '../../raster/brushDefinition';
import { integerStream } from '../../raster/pointFixtures';
import { plainStrokePixels, randomBrush, randomPath } from '../../raster/strokeFixtures';
import { symmetryGroup } from '../../raster/symmetryGroup';
import { wrappedPixelIndex } from '../../raster/tileWrap';
import { executeOp } from '../executeOp';
import { plotOpPixels, type PlotPoint } from './plotOpPixels';
import { resolveOpColor, type PalettePolicy } from './resolveOpColor';
import { appendDraftColors, paletteDraft } from './paletteDraft';

/** An 8 × 1 cel on "ink": slot 2 at columns 3 and 4, red in slot 1, blue in slot 2. */
function rowHistory() {
  return new History(
    fixtureDocument({
      width: 8,
      height: 1,
      palette: { colors: [0, 0xff0000ff, 0x0000ffff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(0, 0, 0, 2, 2, 0, 0, 0))]]),
    }),
  );
}

function stroke(op: Record<string, unknown>) {
  const history = rowHistory();
  const result = executeOp(history, { op: 'drawStroke', layerId: 'ink', ...op });
  return { result, pixels: Array.from(getCel(history.doc, 'ink', 'f1')?.pixels ?? []), history };
}

const across = [
  { x: 6, y: 0 },
  { x: 9, y: 0 },
];

describe('drawStroke', () => {
  it.each([
    ['stops at the canvas edge', { points: across, color: '#ff0000' }, [0, 0, 0, 2, 2, 0, 1, 1], 2],
    ['rolls round with wrap x', { points: across, color: '#ff0000', wrap: 'x' }, [1, 1, 0, 2, 2, 0, 1, 1], 4],
    ['erases without a colour', { points: [{ x: 2, y: 0 }, { x: 4, y: 0 }], erase: true }, [0, 0, 0, 0, 0, 0, 0, 0], 2],
    ['mirrors with its own symmetry', { points: [{ x: 0, y: 0 }], color: '#0000ff', symmetry: { ax2: 8, by2: 1, mirrors: ['x'] } }, [2, 0, 0, 2, 2, 0, 0, 2], 2],
    [
      'paints a custom brush in its own colours',
      { points: [{ x: 1, y: 0 }], brush: { kind: 'custom', w: 2, h: 1, cells: ['#00ff00', '#0000ff'], mode: 'colors' } },
      [3, 2, 0, 2, 2, 0, 0, 0],
      2,
    ],
    [
      'erases a custom colour brush’s silhouette',
      { points: [{ x: 4, y: 0 }], erase: true, brush: { kind: 'custom', w: 2, h: 1, cells: ['#00ff00', null], mode: 'colors' } },
      [0, 0, 0, 0, 2, 0, 0, 0],
      1,
    ],
  ])('%s', (_case, op, pixels, changed) => {
    const outcome = stroke(op);
    expect(outcome.result).toEqual({ ok: true, changed });
    expect(outcome.pixels).toEqual(pixels);
  });

  it('draws a stroke from far off the canvas at once, clipped', () => {
    const outcome = stroke({ points: [{ x: -2_000_000_000, y: 0 }, { x: 1, y: 0 }], color: '#ff0000' });
    expect(outcome.pixels).toEqual([1, 1, 0, 2, 2, 0, 0, 0]);
  });

  it.each([
    [{ points: [], color: '#ff0000' }, 'points must be a non-empty array of {x,y}'],
    [{ points: [{ x: 0.5, y: 0 }], color: '#ff0000' }, 'stroke points must be integers, got: (0.5, 0)'],
    [{ points: [{ x: 0, y: 0 }] }, 'color is required unless erase:true'],
    [
      { points: [{ x: 0, y: 0 }], erase: true, brush: { kind: { toString: 'x' } } },
      'unknown brush kind: {"toString":"x"}',
    ],
    [{ points: [{ x: 0, y: 0 }], color: '#123456', palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [
      { points: [{ x: 0, y: 0 }], brush: { kind: 'custom', w: 1, h: 1, cells: ['#123456'], mode: 'colors' }, palette: 'reject' },
      'color #123456 is not in the palette (palette policy: reject)',
    ],
  ])('refuses %j', (op, error) => {
    const outcome = stroke(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.history.revision).toBe(0);
  });
});

interface StrokeFields {
  points: Point[];
  brush: BrushSpec;
  color?: string;
  erase?: boolean;
  palette?: PalettePolicy;
  symmetry?: { ax2: number; by2: number; mirrors: SymmetryMirror[] };
  wrap?: TileMode;
}

/**
 * What a valid stroke does to the cel pixels and the palette, worked out the
 * plain way: the plain stroke's pixels that can land on the canvas, in their
 * order, each cell colour resolved when first met, plotted one by one.
 */
function plainStrokeOutcome(document: Document, pixels: Uint8Array, fields: StrokeFields) {
  const { width, height } = document;
  const policy = fields.palette ?? 'add';
  const ownColors = !fields.erase && fields.brush.kind === 'custom' && fields.brush.mode === 'colors';
  const draft = paletteDraft(document);
  let slot = 0;
  if (!fields.erase && !ownColors) {
    const resolved = resolveOpColor(draft, fields.color, policy);
    if (typeof resolved === 'string') return { error: resolved };
    slot = resolved;
  }
  const landing = plainStrokePixels(fields.points, fields.brush).filter(
    (p) => wrappedPixelIndex(p.x, p.y, width, height, fields.wrap) >= 0,
  );
  const painted: PlotPoint[] = [];
  const slots = new Map<string, number>();
  for (const pixel of landing) {
    if (!ownColors || pixel.color === undefined) {
      painted.push({ x: pixel.x, y: pixel.y });
      continue;
    }
    const cellSlot = slots.get(pixel.color) ?? resolveOpColor(draft, pixel.color, policy);
    if (typeof cellSlot === 'string') return { error: cellSlot };
    slots.set(pixel.color, cellSlot);
    painted.push({ x: pixel.x, y: pixel.y, slot: cellSlot });
  }
  const out = pixels.slice();
  plotOpPixels(out, width, height, painted, slot, symmetryGroup(fields.symmetry), null, fields.wrap);
  appendDraftColors(draft);
  return { pixels: out };
}

const mirrorKinds: SymmetryMirror[] = ['x', 'y', 'd', 'a'];
const wrapModes: (TileMode | undefined)[] = [undefined, 'x', 'y', 'both'];
const policies: PalettePolicy[] = ['add', 'snap', 'reject'];

describe('drawStroke against the plain stroke', () => {
  it('paints the same pixels and palette for random brushes, paths, symmetries, wraps and policies', () => {
    const next = integerStream(7919);
    for (let n = 0; n < 1200; n++) {
      const width = next(1, n % 6 === 0 ? 4 : 20);
      const height = next(1, n % 5 === 0 ? 4 : 20);
      const base = Uint8Array.from({ length: width * height }, () => next(0, 3));
      // Now and then a palette with room for only two more colours, so that "add" fails part way.
      const filler = next(0, 5) === 0 ? Array.from({ length: 250 }, (_, i) => 0x10000000 + i * 0x100 + 0xff) : [];
      const colors = [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, ...filler];
      const wrap = wrapModes[next(0, 3)];
      // Points may lie off the canvas, and on a wrapping axis as far as the wrap allows.
      const reachX = wrap === 'x' || wrap === 'both' ? 2 * width : 8;
      const reachY = wrap === 'y' || wrap === 'both' ? 2 * height : 8;
      const fields: StrokeFields = {
        points: randomPath(next, { x: -reachX, y: -reachY, w: width + 2 * reachX, h: height + 2 * reachY }),
        brush: randomBrush(next),
        color: ['#ff0000', '#abcdef', 'transparent'][next(0, 2)],
        palette: policies[next(0, 2)],
      };
      if (next(0, 5) === 0) fields.erase = true;
      if (wrap) fields.wrap = wrap;
      if (next(0, 2) === 0) {
        const mirrors = mirrorKinds.filter(() => next(0, 1) === 1);
        fields.symmetry = { ax2: next(0, 2 * width), by2: next(0, 2 * height), mirrors };
      }
      const document = fixtureDocument({
        width,
        height,
        palette: { colors },
        layers: [layer('ink')],
        cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', base.slice())]]),
      });
      const plainDocument = { ...document, palette: { colors: colors.slice() } };
      const expected = plainStrokeOutcome(plainDocument, base, fields);
      const history = new History(document);
      const result = executeOp(history, { op: 'drawStroke', layerId: 'ink', ...fields });
      const actual = result.ok ? { pixels: getCel(history.doc, 'ink', 'f1')?.pixels } : { error: result.error };
      expect({ n, ...actual, colors: history.doc.palette.colors }).toEqual({
        n,
        ...expected,
        colors: plainDocument.palette.colors,
      });
    }
    // The plain stroke keeps every painted pixel in a map: slow on a busy machine, not stuck.
  }, 30_000);
});
