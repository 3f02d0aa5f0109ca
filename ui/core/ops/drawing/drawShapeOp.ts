import { unionRect } from '../../document/rect';
import { isoLinePixels } from '../../raster/isoLinePixels';
import { shapePixels } from '../../raster/shapePixels';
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

const shapes = new Set(['line', 'rect', 'ellipse']);

/** A line, rectangle or ellipse between two corners, optionally filled, outlined, dithered, mirrored and wrapped. */
export function drawShapeOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const shape = opField(op, 'shape');
  if (typeof shape !== 'string' || !shapes.has(shape)) return opFailure(`unknown shape: ${plainValueText(shape)}`);
  const ends = ['x0', 'y0', 'x1', 'y1'].map((key) => opField(op, key));
  const badEnd = ends.find((value) => !Number.isInteger(value));
  if (badEnd !== undefined || ends.includes(undefined)) {
    return opFailure(`shape endpoints must be integers, got: ${plainValueText(badEnd)}`);
  }
  const [x0, y0, x1, y1] = ends as number[];
  const filled = opField(op, 'filled') ?? false;
  if (typeof filled !== 'boolean') return opFailure(`filled must be true or false, got: ${plainValueText(filled)}`);
  const iso = opField(op, 'iso');
  if (hasOpKey(op, 'iso')) {
    if (shape !== 'line') return opFailure(`iso pattern is only valid for line, got: ${shape}`);
    if (!Array.isArray(iso) || iso.length === 0 || !iso.every((run) => Number.isInteger(run) && run > 0)) {
      return opFailure('iso pattern must be a non-empty list of positive integers');
    }
  }
  const dither = opField(op, 'dither');
  if (hasOpKey(op, 'dither') && !filled) return opFailure('dither is only valid for filled shapes (filled: true)');
  const outline = opField(op, 'outline');
  if (hasOpKey(op, 'outline')) {
    if (typeof outline !== 'string') return opFailure('outline must be a color string (hex or transparent)');
    if (!filled || shape === 'line') {
      return opFailure(
        'outline needs a filled rect/ellipse (filled: true) \u2014 for a plain outline pass color without filled',
      );
    }
  }
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);
  const tile = validateDitherParam(dither);
  if (typeof tile === 'string') return opFailure(tile);
  const symmetryKind = symmetryKindRefusal(opField(op, 'symmetry'));
  if (symmetryKind) return opFailure(symmetryKind);
  const slot = resolveOpColor(draft, opField(op, 'color'), policy);
  if (typeof slot === 'string') return opFailure(slot);
  const outlineSlot = outline === undefined ? undefined : resolveOpColor(draft, outline, policy);
  if (typeof outlineSlot === 'string') return opFailure(outlineSlot);
  const ink = ditherInk(draft, dither, tile, slot, policy);
  if (typeof ink === 'string') return opFailure(ink);
  const symmetry = resolveSymmetryParam(opField(op, 'symmetry'), width, height);
  if (typeof symmetry === 'string') return opFailure(symmetry);
  const wrap = validateWrapParam(opField(op, 'wrap'));
  if (typeof wrap === 'string') return opFailure(wrap);
  const bounds = geometryBounds([x0, x1], [y0, y1], width, height, wrap.mode);
  if (typeof bounds === 'string') return opFailure(bounds);

  const pixels = reusedCelCopy(cel);
  const drawn = Array.isArray(iso)
    ? isoLinePixels(x0, y0, x1, y1, iso as number[], bounds)
    : shapePixels(shape, x0, y0, x1, y1, filled, bounds);
  let drawnIn = plotOpPixels(pixels, width, height, drawn, slot, symmetry.group, ink, wrap.mode);
  if (outlineSlot !== undefined) {
    const border = shapePixels(shape, x0, y0, x1, y1, false, bounds);
    const borderIn = plotOpPixels(pixels, width, height, border, outlineSlot, symmetry.group, null, wrap.mode);
    drawnIn = unionRect(drawnIn, borderIn);
  }
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels, drawnIn) };
}
