import { describe, expect, it, vi } from 'vitest';
import { getCel } from '../document/cel';
import { cloneDocument } from '../document/cloneDocument';
import type { Document } from '../document/document';
import { everyRecordDocument } from '../document/documentFileFixtures';
import { cel, fixtureDocument, frame, layer } from '../document/documentFixtures';
import { History } from '../document/history';
import { toDocumentFile } from '../document/toDocumentFile';
import { applyOpsTransaction } from './applyOpsTransaction';
import { executeOp } from './executeOp';
import type { Op } from './op';
import type { InsidePartTarget, OpTarget } from './opTarget';
import { seededRandom } from '../document/seededRandom';
import { drawOp, failingOp, OpPicker, type OpFamilyName } from './randomOpLists';

// Ids count up instead of being random, so an op list drawn on a scratch copy makes the same ids when run for real.
const ids = vi.hoisted(() => ({ next: 0 }));
vi.mock('../document/recordId', () => ({ newId: (prefix: string) => `${prefix}-${++ids.next}` }));

/** The document file as the save step writes it. */
const savedText = (document: Document) => JSON.stringify(toDocumentFile(document), null, 2);

/**
 * Every record kind and a part, with an unlocked layer, a layer without cels
 * to draw on and a plain drawn layer that a new part can be made of.
 */
function richDocument(): Document {
  const document = everyRecordDocument();
  document.layers = document.layers.map((entry) => (entry.id === 'a' ? { ...entry, locked: false } : entry));
  document.layers.push(layer('d'), layer('e'));
  const drawn = Uint8Array.of(0, 2, 2, 0, 0, 3, 3, 0, 0, 0, 0, 0);
  for (const frameId of ['f1', 'f2']) document.cels.set(`e:${frameId}`, cel('e', frameId, drawn.slice()));
  // Linked cels share one buffer, as in a document read from its file.
  const [first, second] = document.clips[0].cels.values();
  second.pixels = first.pixels;
  return document;
}

const allFamilies: OpFamilyName[] = ['drawing', 'layer', 'frame', 'palette', 'document', 'part'];

interface Drawn {
  ops: Op[];
  /** The id counter to start from when the ops run, so they make the ids they made when drawn. */
  idsFrom: number;
}

/**
 * Ops that each succeed in turn on a scratch copy of the root (run inside
 * the part when one is named). An op that fails there is left out, and the
 * copy and the id counter are set back as they were before it.
 */
function succeedingOps(root: History, pick: OpPicker, families: OpFamilyName[], length: number, partId?: string) {
  const idsFrom = ids.next;
  let scratchRoot = new History(cloneDocument(root.doc));
  const ops: Op[] = [];
  for (let attempt = 0; ops.length < length && attempt < length * 30; attempt++) {
    const op = drawOp(scratchRoot.doc, pick, pick.one(families)!, partId);
    if (!op) continue;
    const [idsBefore, before] = [ids.next, cloneDocument(scratchRoot.doc)];
    if (executeOp(partId ? insidePart(scratchRoot, partId) : scratchRoot, op).ok) {
      ops.push(op);
    } else {
      ids.next = idsBefore;
      scratchRoot = new History(before);
    }
  }
  const scratch: OpTarget = partId ? insidePart(scratchRoot, partId) : scratchRoot;
  return { ops, idsFrom, scratch, scratchRoot };
}

/** Such ops followed by one that fails after work that must be taken back. */
function failingList(root: History, pick: OpPicker, families: OpFamilyName[], partId?: string): Drawn {
  const { ops, idsFrom, scratch, scratchRoot } = succeedingOps(root, pick, families, 1 + pick.integer(10), partId);
  const failing = failingOp(scratchRoot.doc, pick);
  expect(executeOp(scratch, failing).ok).toBe(false);
  return { ops: [...ops, failing], idsFrom };
}

function insidePart(root: History, clipId: string): InsidePartTarget {
  return { doc: root.doc, apply: () => undefined, clipId, clipRoot: root };
}

function runOneByOne(history: History, { ops, idsFrom }: Drawn) {
  ids.next = idsFrom;
  for (const op of ops) expect(executeOp(history, op).ok).toBe(true);
}

/** Runs the list as a transaction that must fail on its last op and leave the root exactly as it was. */
function expectFailedTransactionToLeaveNoTrace(root: History, target: History | InsidePartTarget, drawn: Drawn) {
  const context = `ops: ${JSON.stringify(drawn.ops)}`;
  const text = savedText(root.doc);
  const records = cloneDocument(root.doc);
  const cels = [root.doc.cels, ...root.doc.clips.map((clip) => clip.cels)].map((map) => new Map(map));
  const revision = root.revision;
  const canUndo = root.canUndo;
  ids.next = drawn.idsFrom;
  expect(applyOpsTransaction(target, drawn.ops), context).toMatchObject({
    ok: false,
    failedIndex: drawn.ops.length - 1,
  });
  expect(savedText(root.doc), context).toBe(text);
  expect(root.doc, context).toEqual(records);
  expect(root.revision).toBe(revision);
  expect(root.canUndo).toBe(canUndo);
  // The cel records and pixel buffers that steps in the history hold are still the document's own.
  [root.doc.cels, ...root.doc.clips.map((clip) => clip.cels)].forEach((map, at) => {
    for (const [key, cel] of cels[at]) {
      expect(map.get(key), context).toBe(cel);
      expect(map.get(key)!.pixels, context).toBe(cel.pixels);
    }
  });
}

// Seeded fuzz runs: the limit only stops a hang, so a busy machine never fails them.
describe('a failed transaction', { timeout: 60_000 }, () => {
  it.each(allFamilies)('leaves the document exactly as it was after %s ops', (family) => {
    for (let seed = 1; seed <= 40; seed++) {
      const pick = new OpPicker(seededRandom(seed * 7919 + allFamilies.indexOf(family)));
      const history = new History(richDocument());
      expectFailedTransactionToLeaveNoTrace(history, history, failingList(history, pick, [family]));
    }
  });

  it('leaves the document exactly as it was after ops of every family mixed', () => {
    for (let seed = 1; seed <= 60; seed++) {
      const pick = new OpPicker(seededRandom(seed));
      const history = new History(richDocument());
      // Steps already in the history hold records and buffers that the failed transaction must not replace.
      const before = succeedingOps(history, pick, allFamilies, 4);
      runOneByOne(history, before);
      expectFailedTransactionToLeaveNoTrace(history, history, failingList(history, pick, allFamilies));
    }
  });

  it('run while editing inside a part leaves the whole document exactly as it was', () => {
    for (let seed = 1; seed <= 40; seed++) {
      const pick = new OpPicker(seededRandom(seed * 31));
      const root = new History(richDocument());
      const drawn = failingList(root, pick, ['drawing', 'layer', 'frame', 'palette'], 'clip-hero');
      expectFailedTransactionToLeaveNoTrace(root, insidePart(root, 'clip-hero'), drawn);
    }
  });

  it('leaves undo and redo as exact as on a history that never saw it', () => {
    for (let seed = 1; seed <= 30; seed++) {
      const pick = new OpPicker(seededRandom(seed * 104729));
      const history = new History(richDocument());
      const twin = new History(richDocument());
      const expectTwins = () => {
        expect(savedText(history.doc), `seed ${seed}`).toBe(savedText(twin.doc));
        expect(history.doc, `seed ${seed}`).toEqual(twin.doc);
      };
      const before = succeedingOps(history, pick, allFamilies, 5);
      runOneByOne(history, before);
      runOneByOne(twin, before);
      expectFailedTransactionToLeaveNoTrace(history, history, failingList(history, pick, allFamilies));
      const after = succeedingOps(history, pick, allFamilies, 5);
      runOneByOne(history, after);
      runOneByOne(twin, after);
      expectTwins();
      while (history.undo()) {
        expect(twin.undo()).toBe(true);
        expectTwins();
      }
      expect(twin.canUndo).toBe(false);
      while (history.redo()) {
        expect(twin.redo()).toBe(true);
        expectTwins();
      }
      expect(twin.canRedo).toBe(false);
      // Drawing afterwards shows whether linked cels still share one buffer.
      const drawings = succeedingOps(history, pick, ['drawing', 'frame'], 8);
      runOneByOne(history, drawings);
      runOneByOne(twin, drawings);
      expectTwins();
    }
  });

  it('keeps linked cels on one buffer when a later undo and redo cross it', () => {
    const history = new History(
      fixtureDocument({
        width: 1,
        height: 1,
        palette: { colors: [0, 0xff0000ff] },
        layers: [layer('ink'), layer('paper')],
        frames: [frame('f1'), frame('f2')],
        cels: new Map([['ink:f1', cel('ink', 'f1', Uint8Array.of(1))]]),
      }),
    );
    expect(executeOp(history, { op: 'linkCels', layerId: 'ink', frameIds: ['f1', 'f2'] }).ok).toBe(true);
    const failed = applyOpsTransaction(history, [{ op: 'deleteLayer', layerId: 'ink' }, { op: 'noSuchOp' }]);
    expect(failed).toMatchObject({ ok: false, failedIndex: 1 });
    history.undo();
    history.redo();
    const drawn = { op: 'drawPixels', layerId: 'ink', frameId: 'f1', pixels: [{ x: 0, y: 0, color: 'transparent' }] };
    expect(executeOp(history, drawn)).toMatchObject({ ok: true, changed: 1 });
    expect(getCel(history.doc, 'ink', 'f2')!.pixels).toEqual(Uint8Array.of(0));
  });
});
