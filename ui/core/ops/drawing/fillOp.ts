import { flattenFrameIndices } from '../../raster/flattenFrameIndices';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { ditherInk, validateDitherParam } from './ditherInk';
import { drawTargetCel } from './drawTarget';
import { floodFillInto } from './floodFill';
import { mirroredSeeds } from './mirroredSeeds';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';
import { resolveSymmetryParam, symmetryKindRefusal } from './resolveSymmetryParam';
import { reusedCelCopy } from './reusedCelCopy';
import { validateWrapParam } from './validateWrapParam';

/** Flood-fills the region at (x, y), and the regions at its mirror images, read from the cel or the whole frame. */
export function fillOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const x = opField(op, 'x');
  const y = opField(op, 'y');
  if (!Number.isInteger(x) || !Number.isInteger(y)) {
    return opFailure(`fill origin must be integers, got: (${plainValueText(x)}, ${plainValueText(y)})`);
  }
  const seedX = x as number;
  const seedY = y as number;
  if (seedX < 0 || seedX >= width || seedY < 0 || seedY >= height) {
    return opFailure(`fill origin out of bounds: (${seedX}, ${seedY})`);
  }
  const sampleAllLayers = opField(op, 'sampleAllLayers') ?? false;
  if (typeof sampleAllLayers !== 'boolean') {
    return opFailure(`sampleAllLayers must be true or false, got: ${plainValueText(sampleAllLayers)}`);
  }
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, document);
  if (typeof mask === 'string') return opFailure(mask);
  const dither = opField(op, 'dither');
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

  const sample = sampleAllLayers ? flattenFrameIndices(document, cel.frameId) : cel.pixels;
  const seeds = symmetry.group
    ? mirroredSeeds(symmetry.group, seedX, seedY, width, height, wrap.mode)
    : [{ x: seedX, y: seedY }];
  // The sample is the cel itself or a flattened frame, never the copy the floods write into.
  const pixels = reusedCelCopy(cel);
  for (const seed of seeds) floodFillInto(pixels, sample, width, height, seed.x, seed.y, slot, mask, ink, wrap.mode);
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels) };
}
