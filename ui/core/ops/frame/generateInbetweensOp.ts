import { createCel, getCel } from '../../document/cel';
import type { DeformerParams } from '../../document/deformer';
import type { Cel, Frame } from '../../document/document';
import { newId } from '../../document/recordId';
import { deformPixels } from '../../raster/deformPixels';
import { interpolateDeformerParams } from '../../raster/interpolateDeformerParams';
import { restDeformerParams } from '../../raster/restDeformerParams';
import { validateDeformerParams } from '../../raster/validateDeformerParams';
import { validateWarpWork } from '../../raster/warpWorkLimits';
import { isOpFailure, namedLayer } from '../layer/layerParams';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { namedFrame } from './frameParams';
import { recordFrameInsertion } from './recordFrameInsertion';

/** The most frames one call adds. */
export const maxInbetweens = 240;

/**
 * Inserts `count` frames after the base frame whose cels on the layer step
 * from the rest pose to the given pose; the last shows the full pose. Every
 * other layer's cel at the base frame is copied into each new frame.
 */
export function generateInbetweensOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const layer = namedLayer(document, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const base = namedFrame(document, op, 'baseFrameId');
  if (isOpFailure(base)) return base;
  const count = opField(op, 'count');
  if (typeof count !== 'number' || !Number.isInteger(count) || count < 1 || count > maxInbetweens) {
    return opFailure(`invalid inbetween count: ${plainValueText(count)}`);
  }
  const params = opField(op, 'params');
  // Each new frame is one warp, so the pose is held to the warp ops' work bounds.
  const invalid = validateDeformerParams(params) ?? validateWarpWork(params);
  if (invalid !== null) return opFailure(invalid);
  const pose = params as DeformerParams;
  const { width, height } = document;
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, document);
  if (typeof mask === 'string') return opFailure(mask);

  const rest = restDeformerParams(pose, width, height);
  const baseCels = [...document.cels.values()].filter((cel) => cel.frameId === base.id);
  const baseOnLayer = getCel(document, layer.id, base.id);
  const frames: Frame[] = [];
  const cels: Cel[] = [];
  for (let k = 1; k <= count; k++) {
    const step = interpolateDeformerParams(rest, pose, k / count);
    if (!step) return opFailure('cannot tween this deformer');
    const frame: Frame = { id: newId('frame'), durationMs: base.durationMs };
    frames.push(frame);
    for (const cel of baseCels) {
      const pixels =
        cel === baseOnLayer
          ? deformPixels(cel.pixels, width, height, k === count ? pose : step, mask)
          : cel.pixels.slice();
      cels.push(createCel(cel.layerId, frame.id, pixels));
    }
  }
  const gap = document.frames.indexOf(base) + 1;
  const failure = recordFrameInsertion(target, frames, cels, gap, 'generateInbetweens');
  return failure ?? { ok: true, changed: count, frameId: frames[frames.length - 1].id };
}
