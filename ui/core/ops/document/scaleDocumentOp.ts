import { canvasGeometryCommand } from '../../document/canvasGeometry';
import { maxClipSide } from '../../document/clip';
import { scaledCanvasGeometry } from '../../document/scaledCanvasGeometry';
import { jsonValueText } from '../../document/plainValueText';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';

/** The canvas limit of an upscale; parts share it, as their papers grow with the canvas. */
const maxScaledSide = maxClipSide;

function factorLimitNote(largestSide: number): string {
  const most = Math.floor(maxScaledSide / largestSide);
  return most >= 2 ? `max factor for this document is ${most}` : 'this document cannot be scaled up';
}

/**
 * Scales the whole document up by an integer factor as one step
 * "scaleDocument"; its parts grow with it, so the picture keeps its look.
 */
export function scaleDocumentOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const factor = opField(op, 'factor');
  if (!Number.isInteger(factor) || (factor as number) < 2) {
    return opFailure(`factor must be an integer >= 2, got: ${jsonValueText(factor)}`);
  }
  const f = factor as number;
  const largestSide = Math.max(
    document.width,
    document.height,
    ...document.clips.flatMap((clip) => [clip.width, clip.height]),
  );
  const width = document.width * f;
  const height = document.height * f;
  if (width > maxScaledSide || height > maxScaledSide) {
    return opFailure(
      `scaled size ${width}x${height} exceeds the canvas limit (${maxScaledSide}); ${factorLimitNote(largestSide)}`,
    );
  }
  const oversized = document.clips.find((clip) => Math.max(clip.width, clip.height) * f > maxScaledSide);
  if (oversized) {
    return opFailure(
      `part "${oversized.name}" scaled to ${oversized.width * f}x${oversized.height * f} exceeds the part size limit (${maxScaledSide}); ${factorLimitNote(largestSide)}`,
    );
  }
  const { before, after } = scaledCanvasGeometry(document, f);
  target.apply(canvasGeometryCommand('scaleDocument', before, after));
  return { ok: true, changed: 0 };
}
