import type { FrameTag } from '../../document/frameTag';
import { tagColors } from '../../document/frameTag';
import { addFrameTagCommand } from '../../document/frameTagCommands';
import { newId } from '../../document/recordId';
import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { namedFrame } from './frameParams';
import { checkTagName, directionParam } from './tagParams';

/** Names a frame range; the tag takes the next of the tag colours in turn. */
export function addTagOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const name = checkTagName(document, opField(op, 'name'));
  if (isOpFailure(name)) return name;
  const direction = directionParam(op, 'forward');
  if (isOpFailure(direction)) return direction;
  const from = namedFrame(document, op, 'fromFrameId');
  if (isOpFailure(from)) return from;
  const to = namedFrame(document, op, 'toFrameId');
  if (isOpFailure(to)) return to;
  const tag: FrameTag = {
    id: newId('tag'),
    name,
    fromFrameId: from.id,
    toFrameId: to.id,
    direction,
    color: tagColors[document.tags.length % tagColors.length],
  };
  target.apply(addFrameTagCommand(tag));
  return { ok: true, changed: 0, tagId: tag.id };
}
