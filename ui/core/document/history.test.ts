import { describe, expect, it, vi } from 'vitest';
import { executeOp } from '../ops/executeOp';
import { celKey, getCel } from './cel';
import type { Document } from './document';
import { cel, fixtureDocument, layer } from './documentFixtures';
import { History } from './history';
import type { HistoryCommand } from './historyCommand';

/** A step that widens the canvas by one, so the document shows how many steps are in place. */
const widen: HistoryCommand = {
  name: 'widen',
  do: (document) => void document.width++,
  undo: (document) => void document.width--,
};

function historyOf(width = 0): History {
  return new History(fixtureDocument({ width }));
}

describe('History', () => {
  it('keeps the latest 100 steps and counts every record and undo in the revision', () => {
    const history = historyOf();
    for (let i = 0; i < 101; i++) history.apply(widen);
    expect(history.doc.width).toBe(101);
    for (let i = 0; i < 100; i++) expect(history.undo()).toBe(true);
    expect(history.undo()).toBe(false);
    expect(history.canUndo).toBe(false);
    expect(history.doc.width).toBe(1);
    expect(history.revision).toBe(201);
  });

  it('honours a smaller limit', () => {
    const history = new History(fixtureDocument({ width: 0 }), 2);
    for (let i = 0; i < 3; i++) history.apply(widen);
    while (history.undo());
    expect(history.doc.width).toBe(1);
  });

  it('leaves the revision on a failed undo or redo, and touch moves only the revision', () => {
    const history = historyOf();
    expect(history.undo()).toBe(false);
    expect(history.redo()).toBe(false);
    expect(history.revision).toBe(0);
    history.touch();
    expect(history.revision).toBe(1);
    expect(history.canUndo).toBe(false);
  });

  it('keeps the redo stack across a touch', () => {
    const history = historyOf();
    history.apply(widen);
    history.undo();
    history.touch();
    expect(history.canRedo).toBe(true);
    expect(history.redo()).toBe(true);
    expect(history.doc.width).toBe(1);
  });

  it('empties the redo stack on every record', () => {
    const history = historyOf();
    history.apply(widen);
    history.undo();
    history.pushApplied(widen);
    expect(history.canRedo).toBe(false);
    expect(history.doc.width).toBe(0);
  });

  it('marks a tab dirty after an undo and a redo that bring the saved content back', () => {
    const history = historyOf();
    history.apply(widen);
    const savedAt = history.revision;
    history.undo();
    history.redo();
    expect(history.doc.width).toBe(1);
    expect(history.revision).not.toBe(savedAt);
  });

  it('toggles between the latest two states', () => {
    const history = historyOf();
    history.apply(widen);
    history.apply(widen);
    const widths = [1, 2, 1].map(() => {
      history.toggleLastState();
      return history.doc.width;
    });
    expect(widths).toEqual([1, 2, 1]);
  });

  it('calls the hook after each record only, with the step already in place', () => {
    const history = historyOf();
    const seen: number[] = [];
    const hook = vi.fn(() => void seen.push(history.doc.width));
    history.setOnRecord(hook);
    history.apply(widen);
    history.undo();
    history.redo();
    history.touch();
    history.reset(fixtureDocument());
    expect(hook).toHaveBeenCalledTimes(1);
    expect(seen).toEqual([1]);
    history.setOnRecord(null);
    history.apply(widen);
    expect(hook).toHaveBeenCalledTimes(1);
  });

  it('starts over on reset', () => {
    const history = historyOf();
    history.apply(widen);
    history.apply(widen);
    history.undo();
    const next = fixtureDocument();
    history.reset(next);
    expect(history.doc).toBe(next);
    expect([history.canUndo, history.canRedo, history.revision]).toEqual([false, false, 4]);
    // After a reset the latest state change is no undo, so toggling undoes.
    expect(history.toggleLastState()).toBe(false);
  });

  it('lets a derived history supply its own document to every step', () => {
    const outside = fixtureDocument({ width: 10 });
    class ViewHistory extends History {
      override get doc(): Document {
        return outside;
      }
    }
    const history = new ViewHistory(fixtureDocument({ width: 0 }));
    history.apply(widen);
    history.undo();
    history.redo();
    expect(outside.width).toBe(11);
  });
});

describe('History byte budget', () => {
  /** A step that widens the canvas by one and says it keeps `bytes`. */
  const heavy = (bytes: number): HistoryCommand => ({ ...widen, retainedBytes: () => bytes });

  it.each([
    ['steps within the budget all stay', [30, 30, 30], 100, 3, 90],
    ['the oldest steps go once the steps keep more than the budget', [40, 40, 40, 40], 100, 2, 80],
    ['a step larger than the whole budget still stays, alone', [40, 250], 100, 1, 250],
    ['steps that keep nothing are counted by the step limit only', [0, 0, 0, 0, 0], 0, 3, 0],
  ] as [string, number[], number, number, number][])('%s', (_, sizes, budget, kept, bytes) => {
    const history = new History(fixtureDocument({ width: 0 }), 3, budget);
    for (const size of sizes) history.apply(heavy(size));
    expect(history.retainedBytes).toBe(bytes);
    let undone = 0;
    while (history.undo()) undone++;
    expect(undone).toBe(kept);
    expect(history.doc.width).toBe(sizes.length - kept);
  });

  it('counts undone steps until a record empties the redo stack', () => {
    const history = new History(fixtureDocument({ width: 0 }), 100, 100);
    history.apply(heavy(60));
    history.undo();
    expect(history.retainedBytes).toBe(60);
    history.apply(heavy(50));
    expect([history.retainedBytes, history.canRedo]).toEqual([50, false]);
    history.reset(fixtureDocument());
    expect(history.retainedBytes).toBe(0);
  });

  it('keeps 110 fills of a large cel in a few kilobytes', () => {
    const side = 512;
    const document = fixtureDocument({ width: side, height: side, palette: { colors: [0, 0xff0000ff, 0x00ff00ff] }, layers: [layer('ink')] });
    document.cels.set(celKey('ink', 'f1'), cel('ink', 'f1', new Uint8Array(side * side)));
    const history = new History(document);
    for (let i = 0; i < 110; i++) {
      const color = i % 2 === 0 ? '#ff0000' : '#00ff00';
      expect(executeOp(history, { op: 'fill', layerId: 'ink', x: 0, y: 0, color }).ok).toBe(true);
    }
    expect(history.retainedBytes).toBeLessThan(100 * 100);
    history.undo();
    expect(getCel(history.doc, 'ink', 'f1')!.pixels[side * side - 1]).toBe(1);
  });
});
