import type { Document } from '../../document/document';
import { moveFramesCommand } from '../../document/frameCommands';
import { tagFrameIds } from '../../document/frameRange';
import type { FrameTag } from '../../document/frameTag';
import { updateFrameTagCommand } from '../../document/frameTagCommands';
import { insertRecordsAt } from '../../document/recordListEdits';
import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { frameBlockEnds } from './frameBlockEnds';
import { recordSteps } from './recordSteps';
import { reorderRefusal } from './reorderRefusal';
import { namedTag } from './tagParams';

/**
 * Takes one frame out of a tag. An end frame only re-points the tag; an
 * interior frame moves out to the nearer side of the tag (before it on a
 * tie), which must change no span, band or other tag's frames.
 */
export function removeFrameFromTagOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const tag = namedTag(document, op);
  if (isOpFailure(tag)) return tag;
  const frameId = opField(op, 'frameId');
  const covered = tagFrameIds(document, tag);
  const at = covered.indexOf(frameId as string);
  if (at < 0) return opFailure(`frame is not in tag "${tag.name}": ${plainValueText(frameId)}`);
  if (covered.length === 1) return opFailure(`cannot empty tag "${tag.name}": delete the tag instead`);
  const left = covered.filter((id) => id !== frameId);
  if (at === 0 || at === covered.length - 1) {
    target.apply(updateFrameTagCommand(tag.id, tag, repointed(tag, left[0], left[left.length - 1])));
    return { ok: true, changed: 0 };
  }
  return moveOutOfTag(target, document, tag, covered, left, frameId as string);
}

function moveOutOfTag(
  target: OpTarget,
  document: Document,
  tag: FrameTag,
  covered: readonly string[],
  left: readonly string[],
  frameId: string,
): OpResult {
  const indexOf = (id: string) => document.frames.findIndex((frame) => frame.id === id);
  const u = indexOf(frameId);
  const first = indexOf(covered[0]);
  const last = indexOf(covered[covered.length - 1]);
  const gap = u - first <= last - u ? first : last + 1;
  const insertion = gap > u ? gap - 1 : gap;
  const frames = document.frames.slice();
  insertRecordsAt(frames, insertion, frames.splice(u, 1));
  const otherTags = reorderRefusal(document, frames, new Set([frameId]), 'removeFrameFromTag', tag.id);
  if (typeof otherTags === 'string') return opFailure(otherTags);
  const ends = frameBlockEnds(frames, left);
  if (!ends) return opFailure(`cannot shrink tag "${tag.name}"`);
  const steps = [
    ...otherTags,
    updateFrameTagCommand(tag.id, tag, repointed(tag, ...ends)),
    moveFramesCommand(u, 1, insertion),
  ];
  recordSteps(target, steps, 'removeFrameFromTag');
  return { ok: true, changed: 0 };
}

const repointed = (tag: FrameTag, fromFrameId: string, toFrameId: string): FrameTag => ({
  ...tag,
  fromFrameId,
  toFrameId,
});
