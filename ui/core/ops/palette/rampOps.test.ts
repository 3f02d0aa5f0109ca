import { describe, expect, it } from 'vitest';
import { cloneDocument } from '../../document/cloneDocument';
import { executeOp } from '../executeOp';
import { paletteHistory } from './paletteTestDocument';

describe('ramp ops', () => {
  it('adds, changes and deletes ramps in place, moving the revision once each and recording nothing', () => {
    const history = paletteHistory();
    const added = executeOp(history, { op: 'addRamp', name: '  blues ', indices: [5, 6] });
    const ramp = history.doc.ramps[1];
    expect(added).toEqual({ ok: true, changed: 0, rampId: ramp.id });
    expect(ramp).toEqual({ id: ramp.id, name: 'blues', indices: [5, 6] });
    expect(ramp.id).toMatch(/^ramp-/);

    executeOp(history, { op: 'setRampCycle', rampId: ramp.id, cycle: { stepMs: 100, enabled: 0 } });
    expect(executeOp(history, { op: 'setRamp', rampId: ramp.id, indices: [7, 6, 5] })).toEqual({
      ok: true,
      changed: 0,
      rampId: ramp.id,
    });
    expect(executeOp(history, { op: 'setRamp', rampId: ramp.id, name: 'blues' })).toMatchObject({ ok: true });
    expect(history.doc.ramps[1]).toEqual({
      id: ramp.id,
      name: 'blues',
      indices: [7, 6, 5],
      cycle: { stepMs: 100, direction: 'forward', enabled: true },
    });

    executeOp(history, {
      op: 'setRampCycle',
      rampId: ramp.id,
      cycle: { stepMs: 20, direction: 'pingpong', enabled: false },
    });
    expect(history.doc.ramps[1].cycle).toEqual({ stepMs: 20, direction: 'pingpong', enabled: false });
    executeOp(history, { op: 'setRampCycle', rampId: ramp.id, cycle: null });
    expect(history.doc.ramps[1].cycle).toBeUndefined();
    expect(executeOp(history, { op: 'deleteRamp', rampId: 'ramp-1' })).toEqual({ ok: true, changed: 0 });
    expect(history.doc.ramps.map((entry) => entry.name)).toEqual(['blues']);
    expect(history.revision).toBe(7);
    expect(history.canUndo).toBe(false);
  });

  it.each([
    ['addRamp', { name: ' ', indices: [1, 2] }, 'ramp name must not be empty'],
    ['addRamp', { name: 'reds', indices: [1, 2] }, 'duplicate ramp name: reds'],
    ['addRamp', { name: 'x', indices: [1] }, 'ramp needs at least 2 palette indices'],
    ['addRamp', { name: 'x', indices: [1, 0] }, 'ramp cannot contain index 0 (the reserved transparent slot)'],
    ['addRamp', { name: 'x', indices: [1, 8] }, 'palette index out of range: 8'],
    ['addRamp', { name: 'x', indices: [1, { toString: 'x' }] }, 'palette index out of range: {"toString":"x"}'],
    ['addRamp', { name: 'x', indices: [1, 2, 1] }, 'duplicate index in ramp: 1'],
    ['setRamp', { rampId: 'ramp-9' }, 'unknown ramp: ramp-9'],
    ['setRamp', { rampId: 'ramp-1', name: 'x', indices: [3] }, 'ramp needs at least 2 palette indices'],
    ['deleteRamp', { rampId: undefined }, 'unknown ramp: undefined'],
    ['setRampCycle', { rampId: 'ramp-1', cycle: { stepMs: 19 } }, 'cycle stepMs must be an integer 20..60000, got: 19'],
    [
      'setRampCycle',
      { rampId: 'ramp-1', cycle: { stepMs: 60001 } },
      'cycle stepMs must be an integer 20..60000, got: 60001',
    ],
    ['setRampCycle', { rampId: 'ramp-1', cycle: 'fast' }, 'cycle stepMs must be an integer 20..60000, got: undefined'],
    [
      'setRampCycle',
      { rampId: 'ramp-1', cycle: { stepMs: 100, direction: 'back' } },
      'cycle direction must be forward | reverse | pingpong, got: back',
    ],
  ])('%s refuses %j, changing nothing', (op, fields, error) => {
    const history = paletteHistory();
    const before = cloneDocument(history.doc);
    expect(executeOp(history, { op, ...fields })).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });
});
