import { describe, expect, it } from 'vitest';
import { documentFileByteChunks } from '../core/document/documentFileBytes';
import { layeredDocument, layeredIds } from '../core/document/documentFileFixtures';
import { DocumentFileSnapshotChunks } from '../core/document/documentFileSnapshotChunks';
import { joinedBytes } from '../core/document/joinedBytes';
import { editorWith } from './editorFixtures';

/*
 * A save takes its pieces while the user goes on working: each way the editor writes an image in
 * place must leave the file as the document was when the save began.
 */

type Setup = ReturnType<typeof editorWith>;
const edits: [string, (setup: Setup) => void][] = [
  [
    'strokes on every cel, one undone and one redone',
    ({ editor }) => {
      for (const layerId of layeredIds.layers) {
        editor.setActiveLayer(layerId);
        for (const frameId of layeredIds.frames) {
          editor.setActiveFrame(frameId);
          editor.startStroke();
          for (let x = 0; x < 256; x += 7) editor.setPixel(x, (x * 3) % 256, false);
          editor.endStroke();
        }
      }
      editor.undo();
      editor.undo();
      editor.redo();
    },
  ],
  [
    'a move of every pixel of the last layer, committed, then one lifted and cancelled',
    ({ editor }) => {
      editor.setActiveLayer('C');
      editor.setActiveFrame('f4');
      editor.selectAll();
      editor.beginMove(0, 0, false);
      editor.setFloatingPos(3, 2);
      editor.commitFloating();
      editor.setActiveFrame('f3');
      editor.selectAll();
      editor.beginMove(0, 0, false);
      editor.cancelFloating();
    },
  ],
  [
    'a layer trimmed to a few pixels, a fill, and a layer deleted',
    ({ editor }) => {
      editor.setActiveLayer('B');
      editor.setActiveFrame('f2');
      editor.setSelection(new Set(['0,0', '5,5']));
      expect(editor.trimLayerToSelection()).toBe('ok');
      editor.clearSelection();
      editor.setActiveLayer('C');
      editor.fill(1, 1);
      editor.runOp({ op: 'deleteLayer', layerId: 'A' });
    },
  ],
];

describe('edits while a save takes its pieces', () => {
  it.each(edits)('writes the document as it was when it began, whatever is edited while its pieces are taken: %s', (_, edit) => {
    const setup = editorWith(layeredDocument());
    const document = setup.history.doc;
    const before = joinedBytes([...documentFileByteChunks(document)]);
    const pieces = new DocumentFileSnapshotChunks(document);
    // A piece is the caller's until it asks for the next.
    const taken = [(pieces.next().value as Uint8Array).slice()];
    edit(setup);
    const after = joinedBytes([...documentFileByteChunks(setup.history.doc)]);
    expect(Buffer.from(after).equals(before)).toBe(false);
    for (const piece of pieces) taken.push(piece.slice());
    expect(Buffer.from(joinedBytes(taken)).equals(before)).toBe(true);
  });
});
