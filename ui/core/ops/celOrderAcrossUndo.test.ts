import { describe, expect, it } from 'vitest';
import type { Document } from '../document/document';
import { everyRecordDocument } from '../document/documentFileFixtures';
import { cel, layer } from '../document/documentFixtures';
import { History } from '../document/history';
import { toDocumentFile } from '../document/toDocumentFile';
import { applyOpsTransaction } from './applyOpsTransaction';
import { executeOp } from './executeOp';
import type { Op } from './op';

/*
 * The saved file lists cels, and numbers its images, in the order of the cel map, so an op that
 * deletes cels that are not the last ones must give that order back: on undo, and when a later op
 * of its transaction fails.
 */

const savedText = (document: Document) => JSON.stringify(toDocumentFile(document));

/** The cels a:f1, b:f1, a:f2, d:f1 at the root and two cels in the part, none of them locked. */
function unlockedDocument(): Document {
  const document = everyRecordDocument();
  document.layers = document.layers.map(({ locked: _locked, ...entry }) => entry);
  document.layers.push(layer('d'));
  document.cels.set('d:f1', cel('d', 'f1', Uint8Array.of(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3)));
  return document;
}

const deletions: [string, Op][] = [
  ['clearCels in a part', { op: 'clearCels', layerId: 'part-layer', frameIds: ['pf1'], clipId: 'clip-hero' }],
  ['clearCels', { op: 'clearCels', layerId: 'a', frameIds: ['f1'] }],
  ['deleteFrame', { op: 'deleteFrame', frameId: 'f1' }],
  ['deleteLayer', { op: 'deleteLayer', layerId: 'a' }],
  ['mergeLayers', { op: 'mergeLayers', layerIds: ['g', 'b'] }],
  ['moveCels', { op: 'moveCels', layerId: 'a', frameIds: ['f1'], targetLayerId: 'b', targetFrameIndex: 3 }],
];

describe('ops that delete cels keep the saved order of the others', () => {
  it.each(deletions)('%s: undo gives back the saved file', (_, op) => {
    const history = new History(unlockedDocument());
    const before = savedText(history.doc);
    expect(executeOp(history, op)).toMatchObject({ ok: true });
    const after = savedText(history.doc);
    history.undo();
    expect(savedText(history.doc)).toBe(before);
    history.redo();
    expect(savedText(history.doc)).toBe(after);
  });

  it.each(deletions)('%s: a transaction that fails after it gives back the saved file', (_, op) => {
    const history = new History(unlockedDocument());
    const before = savedText(history.doc);
    expect(applyOpsTransaction(history, [op, { op: 'deleteLayer', layerId: 'layer-gone' }])).toMatchObject({ ok: false });
    expect(savedText(history.doc)).toBe(before);
  });
});
