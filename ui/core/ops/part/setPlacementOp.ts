import type { Placement } from '../../document/clip';
import { clonePlacement } from '../../document/cloneDocument';
import { setLayersCommand } from '../../document/snapshotCommands';
import type { Easing } from '../../document/tweenSpan';
import { easings } from '../../raster/easing';
import { normalizeTweenPath } from '../../raster/normalizeTweenPath';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { jsonValueText, plainValueText } from '../../document/plainValueText';
import { findPlacementLayer } from './findPlacementLayer';

/**
 * The placement with the op's fields put in, checked in parameter order, or
 * the message for the first value that is refused.
 */
function updatedPlacement(
  op: Op,
  placement: Placement,
  frameIds: readonly string[],
  partFrames: number,
): Placement | string {
  const updated = clonePlacement(placement);
  for (const key of ['fromFrameId', 'toFrameId'] as const) {
    if (!hasOpKey(op, key)) continue;
    const frameId = opField(op, key);
    if (!frameIds.includes(frameId as string)) return `unknown frame: ${plainValueText(frameId)}`;
    updated[key] = frameId as string;
  }
  if (hasOpKey(op, 'phase')) {
    const phase = opField(op, 'phase');
    if (!Number.isInteger(phase) || (phase as number) < 0 || (phase as number) >= partFrames) {
      return `phase out of range (integer 0..${partFrames - 1} \u2014 the part has ${partFrames} frames): ${jsonValueText(phase)}`;
    }
    updated.phase = phase as number;
  }
  if (hasOpKey(op, 'repeat')) {
    const repeat = opField(op, 'repeat');
    if (repeat !== 'loop' && !(Number.isInteger(repeat) && (repeat as number) >= 1)) {
      return `repeat must be 'loop' or an integer >= 1: ${jsonValueText(repeat)}`;
    }
    updated.repeat = repeat as Placement['repeat'];
  }
  for (const axis of ['x', 'y'] as const) {
    if (!hasOpKey(op, axis)) continue;
    const value = opField(op, axis);
    if (!Number.isInteger(value)) return `${axis} must be an integer: ${jsonValueText(value)}`;
    updated[axis] = value as number;
  }
  if (hasOpKey(op, 'path')) {
    const path = opField(op, 'path');
    if (path === null) delete updated.path;
    else {
      const normalized = normalizeTweenPath(path);
      if (!normalized.ok) return normalized.error;
      updated.path = normalized.path;
    }
  }
  if (hasOpKey(op, 'easing')) {
    const easing = opField(op, 'easing');
    if (!easings.includes(easing as Easing)) return `unknown easing: ${plainValueText(easing)}`;
    updated.easing = easing as Easing;
  }
  return updated;
}

/** A partial update of one placement; values equal to the present ones record nothing. */
export function setPlacementOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const found = findPlacementLayer(document, opField(op, 'layerId'));
  if (typeof found === 'string') return opFailure(found);
  const { layer, placement, clip } = found;
  const frameIds = document.frames.map((frame) => frame.id);
  const updated = updatedPlacement(op, placement, frameIds, clip.frames.length);
  if (typeof updated === 'string') return opFailure(updated);
  if (JSON.stringify(updated) !== JSON.stringify(placement)) {
    const after = document.layers.map((candidate) =>
      candidate === layer ? { ...layer, placement: updated } : candidate,
    );
    target.apply(setLayersCommand(document.layers, after, 'setPlacement'));
  }
  return { ok: true, changed: 0, layerId: layer.id };
}
