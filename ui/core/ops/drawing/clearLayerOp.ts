import { commitCelPixels } from '../commitCelPixels';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { drawTargetCel } from './drawTarget';

/** Makes every pixel of the cel transparent; changed counts the pixels that were not. */
export function clearLayerOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  return { ok: true, changed: commitCelPixels(target, cel, new Uint8Array(cel.pixels.length)) };
}
