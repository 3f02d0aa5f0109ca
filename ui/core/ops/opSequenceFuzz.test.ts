import { describe, expect, it } from 'vitest';
import type { Document } from '../document/document';
import { everyRecordDocument } from '../document/documentFileFixtures';
import { cel, layer } from '../document/documentFixtures';
import { cloneDocument } from '../document/cloneDocument';
import { History } from '../document/history';
import { longList, nestedLists, nestedRecords } from '../document/hostileValueFixtures';
import { seededRandom } from '../document/seededRandom';
import { toDocumentFile } from '../document/toDocumentFile';
import { applyOpsTransaction } from './applyOpsTransaction';
import { executeOp } from './executeOp';
import type { Op } from './op';
import { drawOp, failingOp, OpPicker, opFamilies, type OpFamilyName } from './randomOpLists';
import { celTablesOf, paletteLength, withCelsInKeyOrder, withoutCelsLeftByLinks, withPaletteCut } from './undoneFileText';

/*
 * A small, fixed-seed run of what the engine was fuzzed with: random ops of every family, some of
 * them spoiled with values no caller should send, and random transactions. Whatever comes in, no
 * exception escapes, a refusal leaves the saved file as it was, and every recorded step undoes to
 * exactly the file before it and redoes to exactly the file after it, less what undo is meant to
 * leave: colours that drawings appended to the palette, the empty cels of a link, and edits made
 * without a step (for a transaction that also recorded one, only its images and cels are compared).
 */

const savedText = (document: Document) => JSON.stringify(toDocumentFile(document));

/** A document with every record kind and a part, and layers the drawing ops may change. */
function fuzzDocument(): Document {
  const document = everyRecordDocument();
  document.layers = document.layers.map((entry) => (entry.kind === undefined ? { ...entry, locked: false } : entry));
  document.layers.push(layer('d'), layer('e'));
  const drawn = Uint8Array.of(0, 2, 2, 0, 0, 3, 3, 0, 0, 0, 0, 0);
  for (const frameId of document.frames.map((frame) => frame.id)) {
    document.cels.set(`e:${frameId}`, cel('e', frameId, drawn.slice()));
  }
  return document;
}

const hostileValues: unknown[] = [
  null,
  -1,
  1e300,
  Number.NaN,
  '',
  'nope-123',
  '#zzzzzz',
  true,
  [],
  {},
  { toString: 'x' },
  nestedLists(2000),
  nestedRecords(2000),
  longList(2000),
  'x'.repeat(5000),
];

/** The op with one of its parameters (or a new one) replaced by a value no caller should send. */
function spoiled(op: Op, pick: OpPicker): Op {
  const keys = Object.keys(op).filter((key) => key !== 'op');
  const key = pick.chance(0.8) && keys.length > 0 ? pick.one(keys)! : pick.one(['strayKey', 'layerId', 'color'])!;
  return { ...op, [key]: pick.one(hostileValues) };
}

const families = Object.keys(opFamilies) as OpFamilyName[];

/** Ops that grow the canvas stop at a few hundred pixels, so that saving after every step stays quick. */
function growsPastBound(document: Document, op: Op): boolean {
  return (op.op === 'scaleDocument' || op.op === 'resizeCanvas') && document.width * document.height > 400;
}

function nextOp(history: History, pick: OpPicker): Op {
  if (pick.chance(0.1)) return failingOp(history.doc, pick);
  let op: Op;
  do op = drawOp(history.doc, pick, pick.one(families)!) ?? { op: 'addLayer' };
  while (growsPastBound(history.doc, op));
  return pick.chance(0.25) ? spoiled(op, pick) : op;
}

/** Flags that the history's hooks set: it recorded a step, or it was touched (its revision advanced without one). */
function watched(history: History): { recorded: boolean; touched: boolean } {
  const seen = { recorded: false, touched: false };
  history.setOnRecord(() => (seen.recorded = true));
  const touch = history.touch.bind(history);
  history.touch = () => {
    seen.touched = true;
    touch();
  };
  return seen;
}

/** Runs the ops one by one on a copy of the document: whether one of them is touched in without a step. */
function makesUnrecordedEdits(document: Document, ops: readonly Op[]): boolean {
  const rehearsal = new History(cloneDocument(document));
  const seen = watched(rehearsal);
  for (const op of ops) {
    seen.recorded = seen.touched = false;
    if (!executeOp(rehearsal, op).ok) return false;
    if (seen.touched && !seen.recorded) return true;
  }
  return false;
}

// Seeded fuzz runs: the limit only stops a hang, so a busy machine never fails them.
describe('the engine under random and hostile ops', { timeout: 60_000 }, () => {
  it.each([1, 2, 3, 4, 5])('seed %i: refusals change nothing and every step undoes and redoes exactly', (seed) => {
    const pick = new OpPicker(seededRandom(seed));
    const history = new History(fuzzDocument());
    const seen = watched(history);
    let before = savedText(history.doc);
    for (let step = 0; step < 400; step++) {
      const inTransaction = pick.chance(0.2);
      const ops = inTransaction ? [nextOp(history, pick), nextOp(history, pick), nextOp(history, pick)] : [nextOp(history, pick)];
      const label = `step ${step}: ${JSON.stringify(ops).slice(0, 400)}`;
      // Edits without a step are not undone, also when they ran in a transaction that recorded one.
      const partlyUnrecorded = inTransaction && makesUnrecordedEdits(history.doc, ops);
      const revision = history.revision;
      seen.recorded = false;
      const outcome = inTransaction ? applyOpsTransaction(history, ops) : executeOp(history, ops[0]);
      const after = savedText(history.doc);
      if (!outcome.ok) {
        expect(after, `${label} ${JSON.stringify(outcome)}`).toBe(before);
        expect(history.revision).toBe(revision);
        continue;
      }
      if (seen.recorded) {
        const linked = ops.some((op) => op.op === 'linkCels');
        expect(history.undo()).toBe(true);
        const undone = linked ? withoutCelsLeftByLinks(savedText(history.doc), before) : savedText(history.doc);
        expect(paletteLength(undone), `undo of ${label}`).toBeGreaterThanOrEqual(paletteLength(before));
        if (partlyUnrecorded) expect(celTablesOf(undone), `undo of ${label}`).toEqual(celTablesOf(before));
        else expect(withPaletteCut(undone, paletteLength(before)), `undo of ${label}`).toBe(before);
        expect(history.redo()).toBe(true);
        const redone = savedText(history.doc);
        const [redoneAs, afterAs] = linked ? [redone, after].map(withCelsInKeyOrder) : [redone, after];
        if (partlyUnrecorded) expect(celTablesOf(redoneAs), `redo of ${label}`).toEqual(celTablesOf(afterAs));
        else expect(redoneAs, `redo of ${label}`).toBe(afterAs);
        before = redone;
        continue;
      }
      before = after;
    }
  });
});
