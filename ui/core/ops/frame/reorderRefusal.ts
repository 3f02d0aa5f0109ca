import type { Document, Frame } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { changedPlacementBand } from './changedPlacementBand';
import { retagAfterReorder } from './retagAfterReorder';
import { tweenSpanSignature } from './tweenSpanSignature';

/**
 * Whether frames may take the new order: no tween span and no placement
 * band may change, and the tags must follow. Gives the tag updates, or the
 * message refusing the move, which starts with the op's name.
 */
export function reorderRefusal(
  document: Document,
  frames: readonly Pick<Frame, 'id'>[],
  moved: ReadonlySet<string>,
  opName: string,
  skipTagId?: string,
): HistoryCommand[] | string {
  const changedSpan = document.tweens.find(
    (span) => tweenSpanSignature(document.frames, span) !== tweenSpanSignature(frames, span),
  );
  if (changedSpan) return `${opName} would change tween span ${changedSpan.id}: bake it first`;
  const band = changedPlacementBand(document, frames);
  if (band !== undefined) return `${opName} would change placement "${band}": bake it first`;
  const retag = retagAfterReorder(document, frames, moved, skipTagId);
  return typeof retag === 'string' ? `${opName} ${retag}` : retag;
}
