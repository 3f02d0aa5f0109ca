import { removeFrameTagCommand } from '../../document/frameTagCommands';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { namedTag } from './tagParams';

export function deleteTagOp(target: OpTarget, op: Op): OpResult {
  const tag = namedTag(target.doc, op);
  if (isOpFailure(tag)) return tag;
  target.apply(removeFrameTagCommand({ ...tag }, target.doc.tags.indexOf(tag)));
  return { ok: true, changed: 0 };
}
