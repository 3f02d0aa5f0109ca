import { describe, expect, it } from 'vitest';
import { getCel } from '../document/cel';
import type { Document } from '../document/document';
import { cel, fixtureDocument, frame, layer } from '../document/documentFixtures';
import { History } from '../document/history';
import { toDocumentFile } from '../document/toDocumentFile';
import { executeOp } from './executeOp';
import type { Op } from './op';
import { tweenTestDocument } from './tweenTestDocument';

/** The document file as the save step writes it. */
const savedText = (document: Document) => JSON.stringify(toDocumentFile(document), null, 2);

/** "ink" has a cel at f1 only; "paper" has none. */
function sparseDocument(): Document {
  return fixtureDocument({
    palette: { colors: [0, 0xff0000ff] },
    layers: [layer('ink'), layer('paper')],
    frames: [frame('f1'), frame('f2')],
    cels: new Map([['ink:f1', cel('ink', 'f1', Uint8Array.of(1, 0, 0, 1))]]),
  });
}

/** The tween test document without any cel: drawing at the span's start derives the other frames anew. */
function spanWithoutCels(): Document {
  const document = tweenTestDocument();
  document.cels.clear();
  return document;
}

const red = '#ff0000';

describe('undoing a drawing that had to create cels', () => {
  it.each<[string, () => Document, Op, string[]]>([
    [
      'a drawing on a layer without cels',
      sparseDocument,
      { op: 'drawPixels', layerId: 'paper', frameId: 'f2', pixels: [{ x: 1, y: 0, color: red }] },
      ['paper:f2'],
    ],
    [
      'a drawing at the start of a span, with the frames it derives',
      spanWithoutCels,
      { op: 'drawPixels', layerId: 'ink', frameId: 'f1', pixels: [{ x: 0, y: 0, color: '#00000003' }] },
      ['ink:f1', 'ink:f2', 'ink:f3'],
    ],
  ])('gives back the saved file as it was: %s', (_case, makeDocument, op, createdKeys) => {
    const history = new History(makeDocument());
    const before = savedText(history.doc);
    expect(executeOp(history, op).ok).toBe(true);
    const images = () => createdKeys.map((key) => history.doc.cels.get(key)).map((made) => made && { ...made });
    const made = images();
    expect(made.every((entry) => entry !== undefined)).toBe(true);
    const after = savedText(history.doc);

    history.undo();
    expect(savedText(history.doc)).toBe(before);
    expect(createdKeys.filter((key) => history.doc.cels.has(key))).toEqual([]);

    history.redo();
    expect(savedText(history.doc)).toBe(after);
    // Redone cels show the images they were made with, so steps that link to those images still share them.
    images().forEach((redone, at) => {
      expect(redone?.imageId).toBe(made[at]?.imageId);
      expect(redone?.pixels).toBe(made[at]?.pixels);
    });
  });

  it('leaves a cel that was there before the drawing', () => {
    const history = new History(sparseDocument());
    const stored = getCel(history.doc, 'ink', 'f1');
    executeOp(history, { op: 'drawPixels', layerId: 'ink', frameId: 'f1', pixels: [{ x: 1, y: 0, color: red }] });
    history.undo();
    expect(getCel(history.doc, 'ink', 'f1')).toBe(stored);
    expect(stored?.pixels).toEqual(Uint8Array.of(1, 0, 0, 1));
  });
});
