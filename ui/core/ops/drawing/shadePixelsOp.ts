import { resolveMaskSpec } from '../../raster/maskDefinition';
import { commitCelPixels } from '../commitCelPixels';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { validateRampIndices } from '../validateRampIndices';
import { drawTargetCel } from './drawTarget';

/**
 * Moves every selected pixel whose slot is on the ramp by step places along
 * it, held at the ramp's ends; other slots and transparency stay, so no new
 * colour can appear.
 */
export function shadePixelsOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const ramp = opField(op, 'ramp');
  let indices: number[];
  if (typeof ramp === 'string') {
    const named = document.ramps.find((candidate) => candidate.id === ramp);
    if (!named) return opFailure(`unknown ramp: ${plainValueText(ramp)}`);
    indices = named.indices;
  } else {
    const listed = typeof ramp === 'object' && ramp !== null ? (ramp as { indices?: unknown }).indices : undefined;
    const refusal = validateRampIndices(document, listed);
    if (refusal !== null) return opFailure(refusal);
    indices = listed as number[];
  }
  const step = opField(op, 'step');
  if (!Number.isInteger(step) || step === 0) return opFailure(`step must be a non-zero integer, got: ${plainValueText(step)}`);
  if (hasOpKey(op, 'points') === hasOpKey(op, 'mask')) return opFailure('shadePixels needs exactly one of points or mask');
  const maskRequest = hasOpKey(op, 'points') ? { points: opField(op, 'points') } : opField(op, 'mask');
  const area = resolveMaskSpec(maskRequest, width, height, document);
  if (!area.ok) return opFailure(area.error);

  const positions = new Map(indices.map((slot, position) => [slot, position]));
  const last = indices.length - 1;
  const pixels = cel.pixels.slice();
  for (let at = 0; at < pixels.length; at++) {
    const position = area.mask[at] ? positions.get(pixels[at]) : undefined;
    if (position === undefined) continue;
    pixels[at] = indices[Math.min(last, Math.max(0, position + (step as number)))];
  }
  return { ok: true, changed: commitCelPixels(target, cel, pixels) };
}
