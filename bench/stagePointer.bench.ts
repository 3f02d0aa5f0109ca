/*
 * What pointer moves cost on the stage: a thousand moves of a rectangle selection drag, and a
 * thousand moves hovering a selection with the cursor worked out at each, on a 16 × 16 canvas and
 * on a 4096 × 4096 one whose every pixel is selected. Each is printed beside a plain loop that
 * turns the same positions into cells and looks each up in the selection once; the cost must not
 * grow with the canvas. Run with `make bench NAME=stagePointer`; never part of the test run.
 */
import { pixelKey } from '../ui/core/document/selectionSet';
import { canvasCursor } from '../ui/stage/canvasCursor';
import { noModifiers } from '../ui/stage/pointerModifiers';
import { pointerViewFixture } from '../ui/stage/pointerViewFixture';
import type { StagePointerInput, StagePointerView } from '../ui/stage/pointerMachines/pointerMachine';
import { StagePointer } from '../ui/stage/stagePointer';
import { compareWithPlain } from './plainLoopComparison';

const moves = 1000;
const pixelSize = 4;

function allSelected(side: number): Set<string> {
  const selection = new Set<string>();
  for (let y = 0; y < side; y++) for (let x = 0; x < side; x++) selection.add(pixelKey(x, y));
  return selection;
}

function inputAt(step: number, side: number): StagePointerInput {
  const canvas = { x: (step * 7) % (side * pixelSize), y: (step * 3) % (side * pixelSize) };
  return {
    cell: { x: Math.floor(canvas.x / pixelSize), y: Math.floor(canvas.y / pixelSize) },
    canvas,
    client: canvas,
    button: 0,
    keys: noModifiers,
  };
}

function plainLookups(selection: Set<string>, side: number): () => void {
  return () => {
    let hits = 0;
    for (let step = 0; step < moves; step++) {
      const { cell } = inputAt(step, side);
      if (selection.has(pixelKey(cell.x, cell.y))) hits++;
    }
    if (hits < 0) console.log(hits);
  };
}

for (const side of [16, 4096]) {
  const selection = allSelected(side);
  const view: StagePointerView = pointerViewFixture({ tool: 'select-rect', width: side, height: side, pixelSize, selection, selectionMode: 'add' });
  const callbacks = {};
  const pointer = new StagePointer(() => ({ view, callbacks }), () => {});

  compareWithPlain(
    `rectangle drag, ${moves} moves, ${side}×${side}`,
    () => {
      pointer.press({ ...inputAt(0, side), keys: { ...noModifiers, shift: true } });
      for (let step = 1; step < moves; step++) pointer.move(inputAt(step, side));
      pointer.leave();
    },
    plainLookups(selection, side),
  );

  const hoverView: StagePointerView = { ...view, selectionMode: 'new' };
  const hover = new StagePointer(() => ({ view: hoverView, callbacks }), () => {});
  compareWithPlain(
    `hover with cursor, ${moves} moves, ${side}×${side}`,
    () => {
      for (let step = 0; step < moves; step++) {
        hover.move(inputAt(step, side));
        canvasCursor(hoverView, hover.cursorState());
      }
    },
    plainLookups(selection, side),
  );
}
