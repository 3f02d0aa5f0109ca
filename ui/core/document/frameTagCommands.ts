import type { Document } from './document';
import type { FrameTag } from './frameTag';
import type { HistoryCommand } from './historyCommand';
import { appendRecordCommand, removeRecordCommand, updateRecordCommand } from './recordListCommands';

const tagsOf = (document: Document): FrameTag[] => document.tags;

/** Appends a copy of the tag, so the caller's record never becomes the document's. */
export function addFrameTagCommand(tag: FrameTag): HistoryCommand {
  return appendRecordCommand('addFrameTag', tagsOf, tag, (record) => ({ ...record }));
}

/** Removes the tag; undo puts it back at its index in the tag list. */
export function removeFrameTagCommand(tag: FrameTag, index: number): HistoryCommand {
  return removeRecordCommand('removeFrameTag', tagsOf, tag, index);
}

export function updateFrameTagCommand(tagId: string, before: FrameTag, after: FrameTag): HistoryCommand {
  return updateRecordCommand('updateFrameTag', tagsOf, tagId, before, after);
}
