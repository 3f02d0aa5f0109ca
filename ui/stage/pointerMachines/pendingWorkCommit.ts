import type { Point } from '../../core/document/point';
import type { CanvasStageCallbacks } from '../canvasStageProps';
import { insideFloating, type FloatingDragMachine } from './floatingDragMachine';
import type { StagePointerView } from './pointerMachine';

/**
 * A left press anywhere outside what shields the stage, and with no dialog open, settles what is
 * still pending: an open transform is committed; floating pixels are put down, or grabbed when the
 * press lands on them; an armed move target is let go.
 */
export function commitPendingWork(
  view: StagePointerView,
  callbacks: CanvasStageCallbacks,
  cell: Point,
  shielded: boolean,
  floatingDrag: FloatingDragMachine,
): void {
  const pending = view.transformOpen || view.floating !== null || (view.tool === 'move' && view.moveArmed);
  if (!pending || view.modalOpen || shielded) return;
  if (view.transformOpen) callbacks.onCommitTransform?.();
  else if (view.floating) {
    if (insideFloating(view.floating, cell)) floatingDrag.hold(view.floating, cell);
    else callbacks.onCommitFloating?.();
  } else callbacks.onDisarmMoveTarget?.();
}
