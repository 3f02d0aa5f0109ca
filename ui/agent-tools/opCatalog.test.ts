import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer, part } from '../core/document/documentFixtures';
import { History } from '../core/document/history';
import { maxGridCols, maxGridRows } from '../core/document/palette';
import { maxCycleStepMs, minCycleStepMs } from '../core/document/ramp';
import { executeOp } from '../core/ops/executeOp';
import { maxFrameDurationMs, minFrameDurationMs } from '../core/ops/frame/frameParams';
import { maxInbetweens } from '../core/ops/frame/generateInbetweensOp';
import type { Op } from '../core/ops/op';
import { opRegistry, opRegistryEntry } from '../core/ops/opRegistry';
import { maxDrawTextLength, maxOpTextLength } from '../core/ops/opTextLimits';
import { maxResizeSide } from '../core/ops/document/canvasResizeParams';
import { maxBrushSize } from '../core/raster/brushDefinition';
import { maxOutlineWidth } from '../core/raster/layerOutline';
import { maxTerrainSide } from '../core/raster/terrainValidation';
import { maxJitterGrain } from '../core/raster/validateDeformerParams';
import { maxPuppetPins } from '../core/raster/warpWorkLimits';
import { opCatalog } from './opCatalog';

/** Every op shape of the text: the op's name and the parameter names the shape lists. */
function opShapes(text: string): { op: string; parameters: string[] }[] {
  const shapes: { op: string; parameters: string[] }[] = [];
  for (const match of text.matchAll(/\{op:'(\w+)'/g)) {
    // The shape runs to the brace that closes the one before "op".
    let depth = 0;
    let end = match.index;
    for (; end < text.length; end++) {
      if ('{[('.includes(text[end])) depth++;
      else if ('}])'.includes(text[end]) && --depth === 0) break;
    }
    const inside = text.slice(match.index + match[0].length, end);
    shapes.push({ op: match[1], parameters: topLevelKeys(inside) });
  }
  return shapes;
}

/** The keys of ", a, b?, c:'x'|'y', d | e, …same" at nesting depth 0. */
function topLevelKeys(list: string): string[] {
  const pieces: string[] = [];
  let depth = 0;
  let piece = '';
  for (const character of list) {
    if ('{[('.includes(character)) depth++;
    if ('}])'.includes(character)) depth--;
    if (depth === 0 && (character === ',' || character === '|')) {
      pieces.push(piece);
      piece = '';
    } else if (depth === 0) {
      piece += character;
    }
  }
  pieces.push(piece);
  // Values of a union ('a'|'b', null, a count n) are no keys.
  const literals = new Set(['null', 'n']);
  return pieces
    .map((text) => /^\s*([A-Za-z]\w*)/.exec(text)?.[1])
    .filter((key): key is string => key !== undefined && !literals.has(key));
}

describe('the op catalogue', () => {
  it('names every op of the engine and no other', () => {
    const named = new Set(opShapes(opCatalog).map((shape) => shape.op));
    const registered = opRegistry.map((entry) => entry.name);
    expect(registered.filter((name) => !named.has(name))).toEqual([]);
    expect([...named].filter((name) => !opRegistryEntry(name))).toEqual([]);
    expect(named.size).toBe(101);
  });

  it('states the limits the engine holds every op to, and the traps of a missing colour', () => {
    expect(opCatalog).toContain(`every text in an op (a name, an id, a color, an option) is at most ${maxOpTextLength} characters`);
    expect(opCatalog).toContain(`the text drawText stamps at most ${maxDrawTextLength}`);
    expect(opCatalog).toContain('an absent color paints TRANSPARENT');
    expect(opCatalog).toContain('an entry without color or with any other key is refused');
  });

  // Each row: what the catalogue says, and an op at a value; the engine must take the limit and refuse one past it.
  const statedLimits: { says: string; limit: number; op: (value: number) => Op }[] = [
    {
      says: `{op:'setFrameDuration', frameId, durationMs ${minFrameDurationMs}..${maxFrameDurationMs}}`,
      limit: maxFrameDurationMs,
      op: (durationMs) => ({ op: 'setFrameDuration', frameId: 'f1', durationMs }),
    },
    {
      says: `brush {kind:'round'|'square', size 1..${maxBrushSize}}`,
      limit: maxBrushSize,
      op: (size) => ({ op: 'drawStroke', layerId: 'ink', points: [{ x: 0, y: 0 }], brush: { kind: 'round', size }, erase: true }),
    },
    {
      says: `grain? 0..${maxJitterGrain} (default 2)`,
      limit: maxJitterGrain,
      op: (grain) => ({ op: 'rotateLayer', layerId: 'ink', degrees: 90, jitter: { strength: 0.5, seed: 1, target: 'all', grain } }),
    },
    {
      says: `at least one pin and at most ${maxPuppetPins}`,
      limit: maxPuppetPins,
      op: (count) => ({
        op: 'puppetWarpLayer',
        layerId: 'ink',
        pins: Array.from({ length: count }, (_, at) => ({ src: { x: at, y: 0 }, dst: { x: at, y: 1 } })),
      }),
    },
    {
      says: `cols, rows 1..${maxTerrainSide} (default 16)`,
      limit: maxTerrainSide,
      op: (cols) => ({ op: 'addTerrain', tile: 4, baseLayerId: 'ink', baseX: 0, baseY: 0, cols, rows: 1 }),
    },
    {
      says: `width 1..${maxOutlineWidth},`,
      limit: maxOutlineWidth,
      op: (width) => ({ op: 'setLayerOutline', layerId: 'ink', outline: { width } }),
    },
    {
      says: `{op:'setPaletteGridCols', cols 1..${maxGridCols}}`,
      limit: maxGridCols,
      op: (cols) => ({ op: 'setPaletteGridCols', cols }),
    },
    {
      says: `{op:'setPaletteGridRows', rows 1..${maxGridRows}}`,
      limit: maxGridRows,
      op: (rows) => ({ op: 'setPaletteGridRows', rows }),
    },
    {
      says: `cycle:{stepMs ${minCycleStepMs}..${maxCycleStepMs},`,
      limit: maxCycleStepMs,
      op: (stepMs) => ({ op: 'setRampCycle', rampId: 'shade', cycle: { stepMs } }),
    },
    {
      says: `count 1..${maxInbetweens}, mask?}`,
      limit: maxInbetweens,
      op: (count) => ({ op: 'generateInbetweens', layerId: 'ink', baseFrameId: 'f1', params: { kind: 'rotate', degrees: 90 }, count }),
    },
  ];

  it.each(statedLimits)('states the limit the engine holds to: $says', ({ says, limit, op }) => {
    expect(opCatalog).toContain(says);
    const document = () =>
      new History(
        fixtureDocument({
          width: 4,
          height: 4,
          palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
          layers: [layer('ink')],
          frames: [frame('f1')],
          ramps: [{ id: 'shade', name: 'shade', indices: [1, 2] }],
        }),
      );
    const atLimit = executeOp(document(), op(limit));
    expect(atLimit.ok, JSON.stringify(atLimit)).toBe(true);
    expect(executeOp(document(), op(limit + 1)).ok).toBe(false);
  });

  // Each row: a refusal the catalogue quotes (with {placeholders}), the values that fill it, and an op the engine refuses so.
  const quotedRefusals: { quoted: string; values?: Record<string, string | number>; op: Op; locked?: boolean }[] = [
    { quoted: 'makeClip needs at least 1 layerId', op: { op: 'makeClip', layerIds: [], fromFrameId: 'f1', toFrameId: 'f1' } },
    { quoted: 'duplicate layer in selection', op: { op: 'makeClip', layerIds: ['ink', 'ink'], fromFrameId: 'f1', toFrameId: 'f1' } },
    {
      quoted: 'layer is locked: {name}',
      values: { name: 'ink' },
      op: { op: 'makeClip', layerIds: ['ink'], fromFrameId: 'f1', toFrameId: 'f1' },
      locked: true,
    },
    {
      quoted: 'nothing to make a part of: the selection has no pixels in that frame range',
      op: { op: 'makeClip', layerIds: ['ink'], fromFrameId: 'f1', toFrameId: 'f1' },
    },
    {
      quoted: 'duplicate part name: {name}',
      values: { name: 'clip-B' },
      op: { op: 'makeClip', layerIds: ['ink'], fromFrameId: 'f1', toFrameId: 'f1', name: ' clip-B ' },
    },
    {
      quoted: `invalid canvas size (integers 1–${maxResizeSide}): {width}x{height}`,
      values: { width: maxResizeSide + 1, height: 4 },
      op: { op: 'resizeCanvas', width: maxResizeSide + 1, height: 4 },
    },
    { quoted: 'invalid offsets (integers): {offsetX},{offsetY}', values: { offsetX: 0.5, offsetY: 0 }, op: { op: 'resizeClip', clipId: 'clip-A', width: 4, height: 4, offsetX: 0.5, offsetY: 0 } },
    { quoted: 'unknown clip: {clipId}', values: { clipId: 'nope' }, op: { op: 'resizeClip', clipId: 'nope', width: 4, height: 4 } },
    { quoted: 'part name must not be empty', op: { op: 'renameClip', clipId: 'clip-A', name: '  ' } },
    {
      quoted: `invalid outline: color must be 1..{n-1}, width 1..${maxOutlineWidth}, shape one of square|circle|horizontal|vertical, place one of outside|inside|both`,
      values: { 'n-1': 2 },
      op: { op: 'setLayerOutline', layerId: 'ink', outline: { width: maxOutlineWidth + 1 } },
    },
  ];

  it.each(quotedRefusals)('quotes the refusal the engine gives word for word: $quoted', ({ quoted, values = {}, op, locked }) => {
    expect(opCatalog).toContain(quoted);
    const document = new History(
      fixtureDocument({
        width: 4,
        height: 4,
        palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
        layers: [layer('ink', { locked })],
        frames: [frame('f1')],
        clips: [part('clip-A'), part('clip-B')],
      }),
    );
    const filled = quoted.replace(/\{([\w-]+)\}/g, (placeholder, key: string) => String(values[key] ?? placeholder));
    expect(executeOp(document, op)).toEqual({ ok: false, error: filled });
  });

  it('lists only parameters the op accepts', () => {
    const wrong: string[] = [];
    for (const { op, parameters } of opShapes(opCatalog)) {
      const accepted = opRegistryEntry(op)?.parameters ?? [];
      for (const parameter of parameters) {
        if (!accepted.includes(parameter)) wrong.push(`${op}.${parameter}`);
      }
    }
    expect(wrong).toEqual([]);
  });

  it('teaches in the fixed order of sections, ending with the deformer parameters', () => {
    const headings = opCatalog
      .split('\n')
      .filter((line) => line !== '' && !line.startsWith('- ') && !line.startsWith('  ') && line.includes(':'))
      .map((line) => line.slice(0, line.search(/[ (:]/)));
    expect(headings.slice(2)).toEqual([
      'Drawing',
      'Shared',
      'Pixel-perfect',
      'Layers',
      'Terrain',
      'Deformer',
      'Frames',
      'Tween',
      'Frame',
      'Palette',
      'Palette',
      'Palette',
      'Slices',
      'Saved',
      'Document',
      'Parts',
      'DeformerParams',
    ]);
    expect(opCatalog.startsWith('An op is one JSON object whose "op" names the operation')).toBe(true);
  });
});
