import type { Document, Frame } from '../../document/document';
import { tagFrameIds } from '../../document/frameRange';
import type { HistoryCommand } from '../../document/historyCommand';
import { updateFrameTagCommand } from '../../document/frameTagCommands';
import { frameBlockEnds } from './frameBlockEnds';

/**
 * The tag updates a new frame order needs. A tag whose frames stay together
 * follows them; one that lost moved frames shrinks to those that stayed; a
 * tag whose frames the moved ones would split is refused with a message the
 * caller puts its op name in front of.
 */
export function retagAfterReorder(
  document: Pick<Document, 'frames' | 'tags'>,
  frames: readonly Pick<Frame, 'id'>[],
  moved: ReadonlySet<string>,
  skipTagId?: string,
): HistoryCommand[] | string {
  const steps: HistoryCommand[] = [];
  for (const tag of document.tags) {
    if (tag.id === skipTagId) continue;
    const covered = tagFrameIds(document, tag);
    if (covered.length === 0) continue;
    const ends =
      frameBlockEnds(frames, covered) ??
      frameBlockEnds(
        frames,
        covered.filter((id) => !moved.has(id)),
      );
    if (!ends) return `would split tag "${tag.name}": drop the block outside it`;
    const [first, last] = ends;
    const same =
      (first === tag.fromFrameId && last === tag.toFrameId) || (first === tag.toFrameId && last === tag.fromFrameId);
    if (!same) steps.push(updateFrameTagCommand(tag.id, tag, { ...tag, fromFrameId: first, toFrameId: last }));
  }
  return steps;
}
