import { describe, expect, it, vi } from 'vitest';
import type { Document } from './document';
import { fixtureDocument } from './documentFixtures';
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
