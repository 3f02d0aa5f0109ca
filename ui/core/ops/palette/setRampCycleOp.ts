import { playDirections, type PlayDirection } from '../../document/frameTag';
import { maxCycleStepMs, minCycleStepMs, type RampCycle } from '../../document/ramp';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { rampParam } from './rampParam';

/** The cycle the parameter describes, or the message that refuses it; a value that is not an object has no fields. */
function cycleParam(value: unknown): RampCycle | string {
  const fields = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  const { stepMs, direction = 'forward', enabled } = fields;
  if (typeof stepMs !== 'number' || !Number.isInteger(stepMs) || stepMs < minCycleStepMs || stepMs > maxCycleStepMs) {
    return `cycle stepMs must be an integer ${minCycleStepMs}..${maxCycleStepMs}, got: ${plainValueText(stepMs)}`;
  }
  if (!(playDirections as readonly unknown[]).includes(direction)) {
    return `cycle direction must be forward | reverse | pingpong, got: ${plainValueText(direction)}`;
  }
  return { stepMs, direction: direction as PlayDirection, enabled: enabled !== false };
}

/** Sets or removes a ramp's colour cycle; playback rotates its colours, pixels never change. Not an undo step. */
export function setRampCycleOp(target: OpTarget, op: Op): OpResult {
  const ramp = rampParam(target.doc, opField(op, 'rampId'));
  if (typeof ramp === 'string') return opFailure(ramp);
  const given = opField(op, 'cycle');
  if (given === null) {
    target.willEditInPlace?.(ramp, target.doc.ramps);
    delete ramp.cycle;
    return { ok: true, changed: 0, rampId: ramp.id };
  }
  const cycle = cycleParam(given);
  if (typeof cycle === 'string') return opFailure(cycle);
  target.willEditInPlace?.(ramp, target.doc.ramps);
  ramp.cycle = cycle;
  return { ok: true, changed: 0, rampId: ramp.id };
}
