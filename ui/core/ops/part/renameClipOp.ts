import { renameClipCommand } from '../../document/clipCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { checkPartName } from './partName';

/** Renames a part; its own name again records nothing. */
export function renameClipOp(target: OpTarget, op: Op): OpResult {
  const clips = target.doc.clips;
  const clipId = opField(op, 'clipId');
  const clip = clips.find((candidate) => candidate.id === clipId);
  if (!clip) return opFailure(`unknown clip: ${plainValueText(clipId)}`);
  const name = opField(op, 'name');
  const checked = checkPartName(clips, name === undefined ? '' : name, clip.name, clip.id);
  if (typeof checked === 'string') return opFailure(checked);
  if (checked.name !== clip.name) target.apply(renameClipCommand(clip.id, checked.name));
  return { ok: true, changed: 0, clipId: clip.id };
}
