import type { Document } from '../../document/document';
import { tagFrameIds } from '../../document/frameRange';
import { removeFrameTagCommand, updateFrameTagCommand } from '../../document/frameTagCommands';
import type { HistoryCommand } from '../../document/historyCommand';

/**
 * The tag steps before a frame is deleted: a tag of that frame alone goes,
 * a tag ending on it is re-pointed to its frames left (lower end first), and
 * a tag running through it needs nothing.
 */
export function tagsWithoutFrame(document: Pick<Document, 'frames' | 'tags'>, frameId: string): HistoryCommand[] {
  const steps: HistoryCommand[] = [];
  let removed = 0;
  document.tags.forEach((tag, index) => {
    const covered = tagFrameIds(document, tag);
    const at = covered.indexOf(frameId);
    if (at < 0) return;
    if (covered.length === 1) {
      steps.push(removeFrameTagCommand(tag, index - removed));
      removed++;
      return;
    }
    if (at !== 0 && at !== covered.length - 1) return;
    const left = covered.filter((id) => id !== frameId);
    steps.push(updateFrameTagCommand(tag.id, tag, { ...tag, fromFrameId: left[0], toFrameId: left[left.length - 1] }));
  });
  return steps;
}
