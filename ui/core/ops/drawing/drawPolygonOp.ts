import type { Point } from '../../document/point';
import { polygonPixels } from '../../raster/polygonPixels';
import { isRecord } from '../../raster/uncheckedFields';
import { commitCelPixels } from '../commitCelPixels';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { ditherInk, validateDitherParam } from './ditherInk';
import { drawTargetCel } from './drawTarget';
import { geometryBounds } from './geometryBounds';
import { plotOpPixels } from './plotOpPixels';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';
import { resolveSymmetryParam, symmetryKindRefusal } from './resolveSymmetryParam';
import { reusedCelCopy } from './reusedCelCopy';
import { validateWrapParam } from './validateWrapParam';

/** A closed polygon outline, or its even-odd filling, as the lasso fill commits it. */
export function drawPolygonOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const points = opField(op, 'points');
  if (!Array.isArray(points) || points.length === 0) return opFailure('points must be a non-empty array of {x,y}');
  const corners: Point[] = [];
  for (const point of points as unknown[]) {
    if (!isRecord(point)) return opFailure('points must be a non-empty array of {x,y}');
    if (!Number.isInteger(point.x) || !Number.isInteger(point.y)) {
      return opFailure(`polygon points must be integers, got: (${plainValueText(point.x)}, ${plainValueText(point.y)})`);
    }
    corners.push({ x: point.x as number, y: point.y as number });
  }
  const filled = opField(op, 'filled') ?? false;
  if (typeof filled !== 'boolean') return opFailure(`filled must be true or false, got: ${plainValueText(filled)}`);
  const dither = opField(op, 'dither');
  if (hasOpKey(op, 'dither') && !filled) return opFailure('dither is only valid for a filled polygon (filled: true)');
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);
  const tile = validateDitherParam(dither);
  if (typeof tile === 'string') return opFailure(tile);
  const symmetryKind = symmetryKindRefusal(opField(op, 'symmetry'));
  if (symmetryKind) return opFailure(symmetryKind);
  const slot = resolveOpColor(draft, opField(op, 'color'), policy);
  if (typeof slot === 'string') return opFailure(slot);
  const ink = ditherInk(draft, dither, tile, slot, policy);
  if (typeof ink === 'string') return opFailure(ink);
  const symmetry = resolveSymmetryParam(opField(op, 'symmetry'), width, height);
  if (typeof symmetry === 'string') return opFailure(symmetry);
  const wrap = validateWrapParam(opField(op, 'wrap'));
  if (typeof wrap === 'string') return opFailure(wrap);
  const xs = corners.map((corner) => corner.x);
  const ys = corners.map((corner) => corner.y);
  const bounds = geometryBounds(xs, ys, width, height, wrap.mode);
  if (typeof bounds === 'string') return opFailure(bounds);

  const pixels = reusedCelCopy(cel);
  const polygon = polygonPixels(corners, filled, bounds);
  const drawnIn = plotOpPixels(pixels, width, height, polygon, slot, symmetry.group, ink, wrap.mode);
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels, drawnIn) };
}
