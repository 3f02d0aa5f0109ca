import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { clearLayerOp } from './clearLayerOp';
import { drawGradientOp } from './drawGradientOp';
import { drawIsoShapeOp } from './drawIsoShapeOp';
import { drawPixelsOp } from './drawPixelsOp';
import { drawPolygonOp } from './drawPolygonOp';
import { drawShapeOp } from './drawShapeOp';
import { drawStrokeOp } from './drawStrokeOp';
import { drawTextOp } from './drawTextOp';
import { fillOp } from './fillOp';
import { keepAddedColors } from './keepAddedColors';
import { flipPixelsOp } from './flipPixelsOp';
import { mirrorHalfOp } from './mirrorHalfOp';
import { rotateLayerOp } from './rotateLayerOp';
import { shadePixelsOp } from './shadePixelsOp';
import { translatePixelsOp } from './translatePixelsOp';

type DrawOp = (target: OpTarget, op: Op) => OpResult;

/** Every pixel-writing op of one cel, by name. */
const drawOps: ReadonlyMap<string, DrawOp> = new Map<string, DrawOp>([
  ['drawPixels', drawPixelsOp],
  ['fill', fillOp],
  ['drawShape', drawShapeOp],
  ['drawPolygon', drawPolygonOp],
  ['drawIsoShape', drawIsoShapeOp],
  ['drawStroke', drawStrokeOp],
  ['drawText', drawTextOp],
  ['drawGradient', drawGradientOp],
  ['clearLayer', clearLayerOp],
  ['mirrorHalf', mirrorHalfOp],
  ['translatePixels', translatePixelsOp],
  ['flipPixels', flipPixelsOp],
  ['rotateLayer', rotateLayerOp],
  ['shadePixels', shadePixelsOp],
]);

/** Runs one pixel-writing op on one cel. */
export function executeDrawOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(drawOps, keepAddedColors(target), op);
}
