import type { Point } from '../../document/point';
import { maxBrushSize, type BrushSpec } from '../../raster/brushDefinition';
import { wrapsX, wrapsY } from '../../raster/tileMode';
import { validateBrush } from '../../raster/validateBrush';
import { isRecord } from '../../raster/uncheckedFields';
import { commitCelPixels } from '../commitCelPixels';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { drawTargetCel } from './drawTarget';
import { geometryBounds } from './geometryBounds';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { plotOpStroke } from './plotOpStroke';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';
import { resolveSymmetryParam, symmetryKindRefusal } from './resolveSymmetryParam';
import { reusedCelCopy } from './reusedCelCopy';
import { validateWrapParam } from './validateWrapParam';

/** A brush stroke through the points, in one colour, in a custom brush's own colours, or erasing. */
export function drawStrokeOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const rawPoints = opField(op, 'points');
  if (!Array.isArray(rawPoints) || rawPoints.length === 0) return opFailure('points must be a non-empty array of {x,y}');
  const points: Point[] = [];
  for (const point of rawPoints as unknown[]) {
    if (!isRecord(point)) return opFailure('points must be a non-empty array of {x,y}');
    if (!Number.isInteger(point.x) || !Number.isInteger(point.y)) {
      return opFailure(`stroke points must be integers, got: (${plainValueText(point.x)}, ${plainValueText(point.y)})`);
    }
    points.push({ x: point.x as number, y: point.y as number });
  }
  const brush = hasOpKey(op, 'brush') ? opField(op, 'brush') : { kind: 'round', size: 1 };
  const brushRefusal = validateBrush(brush);
  if (brushRefusal !== null) return opFailure(brushRefusal);
  const validBrush = brush as BrushSpec;
  const erase = opField(op, 'erase') ?? false;
  if (typeof erase !== 'boolean') return opFailure(`erase must be true or false, got: ${plainValueText(erase)}`);
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);
  const symmetryKind = symmetryKindRefusal(opField(op, 'symmetry'));
  if (symmetryKind) return opFailure(symmetryKind);
  const ownColors = !erase && validBrush.kind === 'custom' && validBrush.mode === 'colors';
  let slot = 0;
  if (!erase && !ownColors) {
    if (!hasOpKey(op, 'color') || opField(op, 'color') === undefined) {
      return opFailure('color is required unless erase:true');
    }
    const resolved = resolveOpColor(draft, opField(op, 'color'), policy);
    if (typeof resolved === 'string') return opFailure(resolved);
    slot = resolved;
  }
  const symmetry = resolveSymmetryParam(opField(op, 'symmetry'), width, height);
  if (typeof symmetry === 'string') return opFailure(symmetry);
  const wrap = validateWrapParam(opField(op, 'wrap'));
  if (typeof wrap === 'string') return opFailure(wrap);
  const reach = geometryBounds(
    points.map((point) => point.x),
    points.map((point) => point.y),
    width,
    height,
    wrap.mode,
  );
  if (typeof reach === 'string') return opFailure(reach);
  // On a wrapping axis a stamp hanging past the reach still rolls onto the canvas.
  const bounds = { ...reach };
  if (wrapsX(wrap.mode)) Object.assign(bounds, { x: bounds.x - maxBrushSize, w: bounds.w + 2 * maxBrushSize });
  if (wrapsY(wrap.mode)) Object.assign(bounds, { y: bounds.y - maxBrushSize, h: bounds.h + 2 * maxBrushSize });

  const pixels = reusedCelCopy(cel);
  const cellSlot = ownColors ? (colour: string) => resolveOpColor(draft, colour, policy) : null;
  const { group } = symmetry;
  const outcome = plotOpStroke(pixels, width, height, points, validBrush, slot, cellSlot, group, wrap.mode, bounds);
  if ('refusal' in outcome) return opFailure(outcome.refusal);
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels, outcome.drawnIn) };
}
