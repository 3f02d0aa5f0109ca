import type { FrameTag } from '../../document/frameTag';
import { updateFrameTagCommand } from '../../document/frameTagCommands';
import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { givenParam, namedFrame } from './frameParams';
import { checkTagName, directionParam, namedTag } from './tagParams';

/** Changes a tag's name, direction or ends; the same values record nothing. */
export function setTagOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const tag = namedTag(document, op);
  if (isOpFailure(tag)) return tag;
  const name = givenParam(op, 'name') ? checkTagName(document, opField(op, 'name'), tag.id) : tag.name;
  if (isOpFailure(name)) return name;
  const direction = directionParam(op, tag.direction);
  if (isOpFailure(direction)) return direction;
  const from = givenParam(op, 'fromFrameId') ? namedFrame(document, op, 'fromFrameId') : undefined;
  if (isOpFailure(from)) return from;
  const to = givenParam(op, 'toFrameId') ? namedFrame(document, op, 'toFrameId') : undefined;
  if (isOpFailure(to)) return to;
  const updated: FrameTag = {
    ...tag,
    name,
    direction,
    fromFrameId: from?.id ?? tag.fromFrameId,
    toFrameId: to?.id ?? tag.toFrameId,
  };
  const changed = (['name', 'direction', 'fromFrameId', 'toFrameId'] as const).some((key) => updated[key] !== tag[key]);
  if (changed) target.apply(updateFrameTagCommand(tag.id, { ...tag }, updated));
  return { ok: true, changed: 0, tagId: tag.id };
}
