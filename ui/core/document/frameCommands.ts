import type { Cel, Document, Frame } from './document';
import { cloneFrames } from './cloneDocument';
import type { HistoryCommand } from './historyCommand';
import { insertRecordsAt } from './recordListEdits';
import { deleteRecordWithCelsCommand, insertRecordsWithCelsCommand } from './recordListCommands';

const framesOf = (document: Document): Frame[] => document.frames;

/** Inserts the frame at the index with its cels; undo removes it and every cel of it. */
export function addFrameCommand(frame: Frame, cels: readonly Cel[], index: number): HistoryCommand {
  return insertRecordsWithCelsCommand('addFrame', framesOf, 'frameId', [frame], cels, index, cloneFrames);
}

export function addFramesCommand(frames: readonly Frame[], cels: readonly Cel[], index: number): HistoryCommand {
  return insertRecordsWithCelsCommand('addFrames', framesOf, 'frameId', frames, cels, index, cloneFrames);
}

/** Removes the frame and the given cels; undo puts the frame back at its index with those cels. */
export function deleteFrameCommand(frame: Frame, index: number, cels: readonly Cel[]): HistoryCommand {
  return deleteRecordWithCelsCommand('deleteFrame', framesOf, frame, index, cels, cloneFrames);
}

/**
 * Takes a block of frames out at the start index and inserts it at the
 * target index of the shortened list. Undo moves back only as many frames
 * as the do could take, so a block that ran past the end cannot pull
 * other frames out of place.
 */
function frameBlockMoveCommand(name: string, start: number, count: number, target: number): HistoryCommand {
  let moved = 0;
  return {
    name,
    do(document) {
      const block = start >= 0 ? document.frames.splice(start, count) : [];
      moved = block.length;
      insertRecordsAt(document.frames, target, block);
    },
    undo(document) {
      const at = Math.min(Math.max(target, 0), document.frames.length - moved);
      insertRecordsAt(document.frames, start, document.frames.splice(at, moved));
    },
  };
}

/** Moves count frames from the start index to the target index (an index into the list without them). */
export function moveFramesCommand(start: number, count: number, target: number): HistoryCommand {
  return frameBlockMoveCommand('moveFrames', start, count, target);
}

/** Moves one frame from one index to another. */
export function moveFrameCommand(from: number, to: number): HistoryCommand {
  return frameBlockMoveCommand('moveFrame', from, 1, to);
}

/** Gives one frame another duration; undo gives it back the one it had. */
export function setFrameDurationCommand(frameId: string, before: number, after: number): HistoryCommand {
  const write = (durationMs: number) => (document: Document) => {
    const frame = document.frames.find((candidate) => candidate.id === frameId);
    if (frame) frame.durationMs = durationMs;
  };
  return { name: 'setFrameDuration', do: write(after), undo: write(before) };
}
