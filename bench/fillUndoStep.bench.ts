/*
 * What a flood fill of a whole empty 2048 × 2048 cel costs with its undo
 * step, and what undoing it costs, each beside a plain reference doing the
 * same pixel work in the same run:
 * - the fill through `applyOpsTransaction` (the road agents take), which also
 *   records the step, beside a plain scanline fill over a byte array;
 * - the fill through the editor (what the user's click costs: the step and
 *   the new snapshot with the frame's composite), beside the same plain fill;
 * - the undo of that fill in the history, beside copying the cel's bytes.
 * Prints the times and the ratio to the reference. Run with
 * `make bench NAME=fillUndoStep`; never part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import { cel, fixtureDocument, layer } from '../ui/core/document/documentFixtures';
import { History } from '../ui/core/document/history';
import { applyOpsTransaction } from '../ui/core/ops/applyOpsTransaction';
import { EditorApi } from '../ui/editor/editorApi';
import { createMemoryStorage } from '../ui/editor/memoryStorage';
import { compareWithPlain } from './plainLoopComparison';
import { plainScanlineFill } from './plainPixelLoops';

const side = 2048;
const fill = { op: 'fill', layerId: 'ink', x: 0, y: 0, color: '#ff0000' };
/** Animation frames never come: nobody shows the editor, as in a benchmark it should be. */
const noFrames = { request: () => () => {} };

/** A one-layer document with an empty 2048 × 2048 cel on "ink"; red in slot 1. */
function emptyCanvasHistory(): History {
  const pixels = new Uint8Array(side * side);
  return new History(
    fixtureDocument({
      width: side,
      height: side,
      palette: { colors: [0, 0xff0000ff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', pixels)]]),
    }),
  );
}

function filled(history: History): History {
  if (!applyOpsTransaction(history, [fill]).ok) throw new Error('the fill failed');
  return history;
}

const emptyCanvas = new Uint8Array(side * side);
const plainFill = () => plainScanlineFill(side, emptyCanvas, emptyCanvas, 0, 1);

console.log(`fill of an empty ${side} × ${side} cel, and its undo`);
let history = emptyCanvasHistory();
compareWithPlain(
  'applyOpsTransaction [fill] (target ×2)',
  () => filled(history),
  plainFill,
  () => {
    history = emptyCanvasHistory();
  },
);

let editor: EditorApi;
compareWithPlain(
  'editor fill: the step and the new snapshot (target ×3)',
  () => editor.fill(0, 0),
  plainFill,
  () => {
    editor = new EditorApi({ width: side, height: side, toolStorage: createMemoryStorage({}), frameScheduler: noFrames });
    editor.setCurrentColor('#ff0000');
  },
);

const celPixels = new Uint8Array(side * side).fill(1);
compareWithPlain(
  'undo of the fill, against copying the cel (target ×4)',
  () => {
    if (!history.undo()) throw new Error('nothing to undo');
  },
  () => celPixels.slice(),
  () => {
    history = filled(emptyCanvasHistory());
  },
);
