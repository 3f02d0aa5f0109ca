import { compositeCommand } from '../../document/compositeCommand';
import type { Color } from '../../document/color';
import type { HistoryCommand } from '../../document/historyCommand';
import type { OpTarget } from '../opTarget';

/**
 * A step that puts back, at their slots, the palette colours that stood past
 * the end of the palette a redo reaches. Colours appended under the "add"
 * policy are no part of any recorded step, so redoing an earlier palette
 * step drops them while the drawings that use them come back. Its undo
 * leaves them: undoing a drawing keeps the colours it added.
 */
function restoreColorTailCommand(colors: readonly Color[]): HistoryCommand {
  return {
    name: 'restoreColorTail',
    do(document) {
      const palette = document.palette.colors;
      for (let slot = palette.length; slot < colors.length; slot++) palette.push(colors[slot]);
    },
    undo() {},
  };
}

/**
 * The target a drawing op runs on: its step also carries the palette as it
 * stood when the step was made, so that a redo never writes a slot the
 * palette lacks. The step keeps the op's own name.
 */
export function keepAddedColors(target: OpTarget): OpTarget {
  const kept: OpTarget = {
    doc: target.doc,
    ...(target.clipId !== undefined && { clipId: target.clipId }),
    apply(command) {
      const colors = target.doc.palette.colors.slice();
      target.apply(compositeCommand([restoreColorTailCommand(colors), command], command.name));
    },
  };
  if (target.touch) kept.touch = target.touch.bind(target);
  return kept;
}
