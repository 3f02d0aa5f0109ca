/*
 * What a long thin stroke costs: a round-8 brush along the diagonal of an
 * empty 2048 × 2048 cel, whose bounding box is the whole canvas while it
 * paints about 23,000 pixels. The `drawStroke` op, alone and as a
 * transaction (each also records its undo step), beside a plain loop that
 * stamps the same brush at every pixel of the same line into a new byte
 * array. Prints the times and the ratio to the plain loop (target: the
 * stroke costs its pixels, about what the plain loop does).
 * Run with `make bench NAME=thinStroke`; never part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import { cel, fixtureDocument, layer } from '../ui/core/document/documentFixtures';
import { History } from '../ui/core/document/history';
import { applyOpsTransaction } from '../ui/core/ops/applyOpsTransaction';
import { executeOp } from '../ui/core/ops/executeOp';
import { compareWithPlain } from './plainLoopComparison';
import { plainStampLoop } from './plainPixelLoops';

const side = 2048;
const path = [
  { x: 0, y: 0 },
  { x: side - 1, y: side - 1 },
];
const stroke = { op: 'drawStroke', layerId: 'ink', points: path, brush: { kind: 'round', size: 8 }, color: '#ff0000' };

function emptyCanvasHistory(): History {
  return new History(
    fixtureDocument({
      width: side,
      height: side,
      palette: { colors: [0, 0xff0000ff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', new Uint8Array(side * side))]]),
    }),
  );
}

console.log(`round-8 stroke along the diagonal of an empty ${side} × ${side} cel`);
const plain = () => plainStampLoop(side, path, 8);
let history = emptyCanvasHistory();
const fresh = () => {
  history = emptyCanvasHistory();
};
compareWithPlain(
  'drawStroke op with its step',
  () => {
    if (!executeOp(history, stroke).ok) throw new Error('the stroke failed');
  },
  plain,
  fresh,
);
compareWithPlain(
  'applyOpsTransaction [drawStroke]',
  () => {
    if (!applyOpsTransaction(history, [stroke]).ok) throw new Error('the stroke failed');
  },
  plain,
  fresh,
);
