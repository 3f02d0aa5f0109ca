import { canvasGeometryCommand, canvasGeometryOf } from '../../document/canvasGeometry';
import type { Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { resizedCanvasGeometry } from '../../document/resizedCanvasGeometry';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { canvasResizeParams, isIdleResize, type CanvasResize } from './canvasResizeParams';

/** The step "resizeCanvas" of the document (or a part's view); none when the size stays and nothing moves. */
export function canvasResizeCommand(document: Document, resize: CanvasResize): HistoryCommand | null {
  if (isIdleResize(resize, document.width, document.height)) return null;
  const { width, height, offsetX, offsetY } = resize;
  const after = resizedCanvasGeometry(document, width, height, offsetX, offsetY);
  return canvasGeometryCommand('resizeCanvas', canvasGeometryOf(document), after);
}

export function resizeCanvasOp(target: OpTarget, op: Op): OpResult {
  const resize = canvasResizeParams(op);
  if (typeof resize === 'string') return opFailure(resize);
  const command = canvasResizeCommand(target.doc, resize);
  if (command) target.apply(command);
  return { ok: true, changed: 0 };
}
