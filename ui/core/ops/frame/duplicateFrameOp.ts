import { createCel } from '../../document/cel';
import type { Cel, Frame } from '../../document/document';
import { newId } from '../../document/recordId';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { namedFrame } from './frameParams';
import { recordFrameInsertion } from './recordFrameInsertion';

/** Inserts a copy of the frame right after it; every copied cel gets an image of its own. */
export function duplicateFrameOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const source = namedFrame(document, op, 'frameId');
  if (isOpFailure(source)) return source;
  const frame: Frame = { id: newId('frame'), durationMs: source.durationMs };
  const cels: Cel[] = [];
  for (const cel of document.cels.values()) {
    if (cel.frameId === source.id) cels.push(createCel(cel.layerId, frame.id, cel.pixels.slice()));
  }
  const gap = document.frames.indexOf(source) + 1;
  const failure = recordFrameInsertion(target, [frame], cels, gap, 'duplicateFrame');
  return failure ?? { ok: true, changed: 0, frameId: frame.id };
}
