import { gradientBandAt } from '../../raster/gradientBand';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { drawTargetCel } from './drawTarget';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';

function fieldOf(value: unknown, key: string): unknown {
  return typeof value === 'object' && value !== null && Object.hasOwn(value, key)
    ? (value as Record<string, unknown>)[key]
    : undefined;
}

const sourceMessage = "gradient source must be {kind:'colors', fg, bg} or {kind:'ramp', rampId}";

/**
 * A linear gradient over the whole (masked) cel from a run of slots: two
 * colours or a ramp. Only neighbouring run entries are mixed, so no new
 * colour is made.
 */
export function drawGradientOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const shape = opField(op, 'shape');
  if (shape !== 'linear') return opFailure(`unknown gradient shape: ${plainValueText(shape)} (expected linear)`);
  const from = opField(op, 'from');
  const to = opField(op, 'to');
  const ends = [fieldOf(from, 'x'), fieldOf(from, 'y'), fieldOf(to, 'x'), fieldOf(to, 'y')];
  for (const value of ends) {
    if (!Number.isInteger(value)) return opFailure(`gradient endpoints must be integers, got: ${plainValueText(value)}`);
  }
  const [fromX, fromY, toX, toY] = ends as number[];
  if (fromX === toX && fromY === toY) return opFailure('gradient endpoints must differ (from === to)');
  const bands = opField(op, 'bands') ?? false;
  if (typeof bands !== 'boolean') return opFailure(`bands must be true or false, got: ${plainValueText(bands)}`);
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, document);
  if (typeof mask === 'string') return opFailure(mask);
  const source = opField(op, 'source');
  const kind = fieldOf(source, 'kind');
  let run: number[];
  if (kind === 'colors') {
    const fg = resolveOpColor(draft, fieldOf(source, 'fg'), policy);
    if (typeof fg === 'string') return opFailure(fg);
    const bg = resolveOpColor(draft, fieldOf(source, 'bg'), policy);
    if (typeof bg === 'string') return opFailure(bg);
    run = [fg, bg];
  } else if (kind === 'ramp') {
    const rampId = fieldOf(source, 'rampId');
    const ramp = document.ramps.find((candidate) => candidate.id === rampId);
    if (!ramp) return opFailure(`unknown ramp: ${plainValueText(rampId)}`);
    if (ramp.indices.length < 2) return opFailure(`ramp "${ramp.name}" needs at least 2 colors for a gradient`);
    run = fieldOf(source, 'reverse') === true ? ramp.indices.slice().reverse() : ramp.indices.slice();
  } else {
    return opFailure(sourceMessage);
  }

  const start = { x: fromX, y: fromY };
  const end = { x: toX, y: toY };
  const pixels = cel.pixels.slice();
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = y * width + x;
      if (mask && mask[at] === 0) continue;
      pixels[at] = run[gradientBandAt(x, y, start, end, run.length, bands)];
    }
  }
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels) };
}
