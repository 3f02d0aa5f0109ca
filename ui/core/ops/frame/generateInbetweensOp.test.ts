import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { DeformerParams } from '../../document/deformer';
import { cel, fixtureDocument, frame, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { deformPixels } from '../../raster/deformPixels';
import { interpolateDeformerParams } from '../../raster/interpolateDeformerParams';
import { restDeformerParams } from '../../raster/restDeformerParams';
import { executeOp } from '../executeOp';

const drawing = Uint8Array.of(1, 1, 1, 0, 0, 2, 0, 0, 0);
const params: DeformerParams = { kind: 'rotate', degrees: 90 };

/** A 3 × 3 canvas, frames f1 and f2, a drawing on "ink" and a backdrop on "paper" at f1. */
function poseHistory(): History {
  return new History(
    fixtureDocument({
      width: 3,
      height: 3,
      layers: [layer('paper'), layer('ink')],
      frames: [{ id: 'f1', durationMs: 80 }, frame('f2')],
      cels: new Map([
        [celKey('ink', 'f1'), cel('ink', 'f1', drawing)],
        [celKey('paper', 'f1'), cel('paper', 'f1', Uint8Array.of(3, 3, 3, 3, 3, 3, 3, 3, 3))],
      ]),
    }),
  );
}

describe('generateInbetweens', () => {
  it('steps from the rest pose to the full pose after the base frame, copying the other layers', () => {
    const history = poseHistory();
    const before = cloneDocument(history.doc);
    const result = executeOp(history, {
      op: 'generateInbetweens',
      layerId: 'ink',
      baseFrameId: 'f1',
      params,
      count: 2,
    });
    const [, middle, last] = history.doc.frames;
    expect(result).toEqual({ ok: true, changed: 2, frameId: last.id });
    expect(history.doc.frames.map((entry) => entry.durationMs)).toEqual([80, 80, 80, 100]);
    const half = interpolateDeformerParams(restDeformerParams(params, 3, 3), params, 0.5)!;
    expect(getCel(history.doc, 'ink', middle.id)?.pixels).toEqual(deformPixels(drawing, 3, 3, half));
    expect(getCel(history.doc, 'ink', last.id)?.pixels).toEqual(deformPixels(drawing, 3, 3, params));
    const backdrop = getCel(history.doc, 'paper', last.id)!;
    expect(backdrop.pixels).toEqual(getCel(history.doc, 'paper', 'f1')!.pixels);
    expect(backdrop.imageId).not.toBe(getCel(history.doc, 'paper', 'f1')!.imageId);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('adds one frame in the full pose for a count of 1', () => {
    const history = poseHistory();
    executeOp(history, { op: 'generateInbetweens', layerId: 'ink', baseFrameId: 'f1', params, count: 1 });
    expect(getCel(history.doc, 'ink', history.doc.frames[1].id)?.pixels).toEqual(deformPixels(drawing, 3, 3, params));
  });

  it.each([
    [{ count: 241 }, 'invalid inbetween count: 241'],
    [{ count: 0.5 }, 'invalid inbetween count: 0.5'],
    [{ baseFrameId: 'f9' }, 'unknown frame: f9'],
    [{ layerId: 'nope' }, 'unknown layer: nope'],
    [{ params: { kind: 'spin' } }, 'unknown deformer kind: spin'],
    [
      { params: { kind: 'puppet', pins: Array.from({ length: 257 }, () => ({ src: { x: 1, y: 1 }, dst: { x: 1, y: 1 } })) } },
      'puppet has too many pins (max 256)',
    ],
  ])('refuses %j', (fields, error) => {
    const history = poseHistory();
    const op = { op: 'generateInbetweens', layerId: 'ink', baseFrameId: 'f1', params, count: 2, ...fields };
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc.frames).toHaveLength(2);
  });
});
