import type { Color } from '../../document/color';
import type { Document } from '../../document/document';
import { retainedBytesOf, type HistoryCommand } from '../../document/historyCommand';
import { unrecordedEditHooks, type OpTarget } from '../opTarget';

/**
 * The step that first puts back, at their slots, the palette colours that
 * stood past the end of the palette a redo reaches. Colours appended under
 * the "add" policy are no part of any recorded step, so redoing an earlier
 * palette step drops them while the drawings that use them come back. Its
 * undo leaves them: undoing a drawing keeps the colours it added. One small
 * object, as a long transaction of drawings keeps one per drawing.
 */
class WithColorTail implements HistoryCommand {
  readonly name: string;

  constructor(
    private readonly colors: readonly Color[],
    private readonly command: HistoryCommand,
  ) {
    this.name = command.name;
  }

  do(document: Document): void {
    const { colors } = this;
    const palette = document.palette.colors;
    for (let slot = palette.length; slot < colors.length; slot++) palette.push(colors[slot]);
    this.command.do(document);
  }

  undo(document: Document): void {
    this.command.undo(document);
  }

  retainedBytes(): number {
    return retainedBytesOf(this.command);
  }
}

/**
 * The target a drawing op runs on: its step also carries the palette as it
 * stood when the step was made, so that a redo never writes a slot the
 * palette lacks. The step keeps the op's own name.
 */
export function keepAddedColors(target: OpTarget): OpTarget {
  return {
    doc: target.doc,
    ...(target.clipId !== undefined && { clipId: target.clipId }),
    ...unrecordedEditHooks(target),
    apply(command) {
      target.apply(new WithColorTail(target.doc.palette.colors.slice(), command));
    },
  };
}
