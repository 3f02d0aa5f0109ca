import { canvasGeometryCommand, canvasGeometryOf } from '../../document/canvasGeometry';
import { resizedCanvasGeometry } from '../../document/resizedCanvasGeometry';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { canvasResizeParams, isIdleResize, type CanvasResize } from './canvasResizeParams';

/**
 * Resizes the target's canvas as one step "resizeCanvas"; nothing is
 * recorded when the size stays and nothing moves.
 */
export function applyCanvasResize(target: OpTarget, resize: CanvasResize): void {
  const document = target.doc;
  if (isIdleResize(resize, document.width, document.height)) return;
  const { width, height, offsetX, offsetY } = resize;
  const after = resizedCanvasGeometry(document, width, height, offsetX, offsetY);
  target.apply(canvasGeometryCommand('resizeCanvas', canvasGeometryOf(document), after));
}

export function resizeCanvasOp(target: OpTarget, op: Op): OpResult {
  const resize = canvasResizeParams(op);
  if (typeof resize === 'string') return opFailure(resize);
  applyCanvasResize(target, resize);
  return { ok: true, changed: 0 };
}
