import type { Document } from './document';
import type { HistoryCommand } from './historyCommand';
import { appendRecordCommand, removeRecordCommand, updateRecordCommand } from './recordListCommands';
import type { TweenSpan } from './tweenSpan';

const tweensOf = (document: Document): TweenSpan[] => document.tweens;

export function addTweenSpanCommand(span: TweenSpan): HistoryCommand {
  return appendRecordCommand('addTweenSpan', tweensOf, span);
}

/** Removes the span; undo puts it back at its index in the span list. */
export function removeTweenSpanCommand(span: TweenSpan, index: number): HistoryCommand {
  return removeRecordCommand('removeTweenSpan', tweensOf, span, index);
}

export function updateTweenSpanCommand(spanId: string, before: TweenSpan, after: TweenSpan): HistoryCommand {
  return updateRecordCommand('updateTweenSpan', tweensOf, spanId, before, after);
}
