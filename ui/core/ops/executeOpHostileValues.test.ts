import { describe, expect, it } from 'vitest';
import { everyRecordDocument } from '../document/documentFileFixtures';
import { History } from '../document/history';
import { gridBezierMesh } from '../raster/bezierMeshGrid';
import { longList, nestedLists, nestedRecords } from '../document/hostileValueFixtures';
import { toDocumentFile } from '../document/toDocumentFile';
import { executeOp } from './executeOp';
import type { Op } from './op';
import { opRegistry } from './opRegistry';

/*
 * Every op of the registry, run with each of its parameters replaced by a
 * value no caller should send: a 5,000-deep list or record, a list of
 * 100,000 entries, a text of 2,000 characters, and deep values tucked
 * inside the lists and records the op does expect. Whatever the op makes
 * of them, it must answer: a refusal leaves the document file and the
 * history as they were and says why in a message of modest length, and a
 * success leaves a document that can still be saved.
 */

/** A value for each parameter name that passes on the fixture, so that checks after it are reached. */
const usualValues: Readonly<Record<string, unknown>> = {
  layerId: 'b',
  frameId: 'f1',
  color: '#13579b',
  x: 1,
  y: 1,
  x0: 0,
  y0: 0,
  x1: 2,
  y1: 2,
  shape: 'rect',
  points: [{ x: 0, y: 0 }, { x: 2, y: 1 }],
  pixels: [{ x: 0, y: 0, color: '#13579b' }],
  text: 'A',
  font: 'k4x6',
  faces: { top: '#13579b', left: '#135791', right: '#135792' },
  edges: '#135793',
  from: { x: 0, y: 0 },
  to: { x: 3, y: 0 },
  source: { kind: 'colors', fg: '#13579b', bg: '#2468ac' },
  direction: 'l2r',
  dx: 1,
  dy: 0,
  axis: 'x',
  degrees: 30,
  ramp: 'ramp1',
  step: 1,
  name: 'n',
  index: 1,
  indices: [1, 2],
  by: 'hue',
  cols: 8,
  rows: 4,
  variantId: 'variant-night',
  rampId: 'ramp1',
  tagId: 'tag1',
  sliceId: 'slice1',
  selectionId: 'sel1',
  terrainId: 'terrain1',
  deformerId: 'deformer-tilt',
  frameIds: ['f1'],
  layerIds: ['b'],
  width: 4,
  height: 3,
  factor: 2,
  tile: 'x',
  meta: { baseSize: 16 },
  fromFrameId: 'f1',
  toFrameId: 'f2',
  tweenId: 'tw1',
  groupId: 'g',
  visible: false,
  opacity: 0.5,
  cell: { x: 1, y: 1 },
  durationMs: 50,
  order: ['b', 'a', 'g', 'c'],
  targetLayerId: 'b',
  targetFrameIndex: 2,
  sourceFrameId: 'f1',
  count: 1,
  params: { kind: 'rotate', degrees: 10 },
  pins: [{ src: { x: 0, y: 0 }, dst: { x: 1, y: 0 } }],
  corners: [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 3 }, { x: 0, y: 3 }],
  cells: [{ x: 0, y: 0 }],
  on: true,
  baseLayerId: 'b',
  baseX: 0,
  baseY: 0,
  target: { indices: [1] },
  dh: 10,
  ds: 0,
  dl: 0,
  colors: ['#ff0000', '#13579b'],
  cycle: { stepMs: 100 },
  mask: { rect: { x: 0, y: 0, w: 2, h: 2 } },
};

/** Where an op needs other values than the usual ones; undefined leaves the parameter out. */
const valuesByOp: Readonly<Record<string, Readonly<Record<string, unknown>>>> = {
  drawIsoShape: { shape: 'cube', x: 2, y: 2, size: { w: 2, d: 2, h: 2 }, ratio: [2, 1] },
  drawGradient: { shape: 'linear' },
  meshWarpLayer: { mesh: { cols: 1, rows: 1, points: [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 0, y: 3 }, { x: 4, y: 3 }] } },
  bezierMeshWarpLayer: { mesh: gridBezierMesh([0, 4], [0, 3]) },
  setLayerLocked: { locked: true },
  setLayerAlphaLocked: { alphaLocked: true },
  setLayerClipped: { clipped: false },
  setLayerCollapsed: { collapsed: false },
  setLayerLabel: { label: null },
  mergeLayers: { layerIds: ['g'] },
  addTerrain: { tile: 4 },
  setTerrain: { tile: 4 },
  applyDeformer: { params: undefined },
  applyDeformerTween: { from: { deformerId: 'deformer-tilt' }, to: { params: { kind: 'rotate', degrees: 40 } }, t: 0.5 },
  moveLayer: { to: 1 },
  moveFrame: { frameId: 'f4', to: 3 },
  moveFrames: { to: 1 },
  copyFrames: { to: 1 },
  moveCels: { layerId: 'a', frameIds: ['f1'], targetLayerId: 'b', targetFrameIndex: 3 },
  copyCels: { layerId: 'a', frameIds: ['f1'], targetLayerId: 'b', targetFrameIndex: 3 },
  generateInbetweens: { baseFrameId: 'f4', layerId: 'a' },
  setTweenSpan: { params: undefined },
  addTag: { direction: 'forward' },
  setTag: { direction: 'forward' },
  removePaletteColor: { index: 4, onUsed: 'clear' },
  movePaletteColor: { from: 1, to: 2 },
  sortPaletteColors: { indices: [1, 3] },
  addVariant: { from: undefined },
  setVariant: { order: undefined },
  shadePixels: { mask: undefined },
  addSlice: { w: 2, h: 2 },
  makeClip: { layerIds: ['g'], toFrameId: 'f4' },
  setPlacement: { layerId: 'c', fromFrameId: 'f2', toFrameId: 'f4' },
  bakePlacement: { layerId: 'c' },
  detachClip: { layerId: 'c' },
  resizeClip: { clipId: 'clip-hero' },
  renameClip: { clipId: 'clip-hero' },
};

function usualOp(name: string, parameters: readonly string[]): Record<string, unknown> {
  const op: Record<string, unknown> = { op: name };
  for (const parameter of parameters) op[parameter] = usualValues[parameter];
  Object.assign(op, valuesByOp[name]);
  for (const [key, value] of Object.entries(op)) if (value === undefined) delete op[key];
  return op;
}

type HostileValue = readonly [label: string, value: unknown];

const deepValues: readonly HostileValue[] = [
  ['a 5,000-deep list', nestedLists(5000)],
  ['a 5,000-deep record', nestedRecords(5000)],
];

const hostileValues: readonly HostileValue[] = [
  ...deepValues,
  ['a list of 100,000 entries', longList(100_000)],
  ['a text of 2,000 characters', 'x'.repeat(2000)],
];

/** The usual value with a deep value tucked inside it: as an extra field, as its first entry, in its first record. */
function tuckedValues(usual: unknown): HostileValue[] {
  const tucked: HostileValue[] = [];
  for (const [label, deep] of deepValues) {
    if (Array.isArray(usual) && usual.length > 0) {
      tucked.push([`${label} as the first entry`, [deep, ...usual.slice(1)]]);
      const [first, ...rest] = usual as unknown[];
      if (typeof first === 'object' && first !== null) tucked.push([`${label} in the first entry`, [{ ...first, extra: deep }, ...rest]]);
    } else if (typeof usual === 'object' && usual !== null) {
      tucked.push([`${label} as an extra field`, { ...usual, extra: deep }]);
    }
  }
  return tucked;
}

function savedText(history: History): string {
  return JSON.stringify(toDocumentFile(history.doc));
}

function runOnFixture(op: Op) {
  const document = everyRecordDocument();
  for (const record of document.layers) record.locked = false;
  const history = new History(document);
  const before = savedText(history);
  const result = executeOp(history, op);
  return { history, before, result };
}

// Seeded fuzz runs: the limit only stops a hang, so a busy machine never fails them.
describe('ops given hostile parameter values', { timeout: 60_000 }, () => {
  it.each(opRegistry.map((entry) => [entry.name, entry.parameters] as const))('%s answers plainly', (name, parameters) => {
    const usual = usualOp(name, parameters);
    for (const parameter of parameters) {
      for (const [label, value] of [...hostileValues, ...tuckedValues(usual[parameter])]) {
        const { history, before, result } = runOnFixture({ ...usual, [parameter]: value });
        const context = `${parameter}: ${label}`;
        if (result.ok) {
          expect(() => savedText(history), context).not.toThrow();
          continue;
        }
        expect(result.error.length, context).toBeLessThan(1000);
        expect(result.error, context).not.toMatch(/\[object Object\]|failed: /);
        expect(savedText(history), context).toBe(before);
        expect(history.revision, context).toBe(0);
      }
    }
  });
});
