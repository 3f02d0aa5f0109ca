/*
 * What the live selection costs on a 4096 × 4096 picture, through the
 * editor as the user's keys and drags reach it, each beside a plain loop
 * doing the same pixel work over byte arrays in the same run:
 * - Select All, beside filling a mask of the canvas;
 * - copying the whole selection off the picture, beside copying the
 *   selected pixels of the cel into a block of the same size;
 * - pasting that block onto an empty layer and putting it down, beside
 *   writing the block's pixels into an empty cel;
 * - moving the whole selection by (5, 3): lifting it, placing it and
 *   putting it down, beside a loop that lifts the selected pixels into a
 *   block, clears them and writes them at the offset.
 * Lifting and putting pixels down records the undo step and shows the new
 * frame, whose every pixel changed: for each frame the view must show (the
 * pasted one; the lifted one and the moved one) the plain loop also flattens
 * the two layers into a new picture with a plain source-over loop.
 * Prints the times and the ratio to the plain loop (target: within 2).
 * Run with `make bench NAME=fullSelection`; never part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import { cel, fixtureDocument, layer } from '../ui/core/document/documentFixtures';
import { History } from '../ui/core/document/history';
import { EditorApi } from '../ui/editor/editorApi';
import { createMemoryStorage } from '../ui/editor/memoryStorage';
import { plainBlend, slotTable } from './plainFlattenLoops';
import { compareWithPlain } from './plainLoopComparison';

const side = 4096;
const count = side * side;
/** Animation frames never come: nobody shows the editor, as in a benchmark it should be. */
const noFrames = { request: () => () => {} };

/** Stripes in three colours over every pixel: a selection of the whole picture takes all of them. */
const picture = new Uint8Array(count);
for (let i = 0; i < count; i++) picture[i] = 1 + ((i >> 3) % 3);

const colors = [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff];
const colorTable = slotTable(colors, 1);
const frameView = new Uint8Array(count * 4);

/** The frame of the two layers' pixels (bottom first) flattened by the plain loop. */
function plainFlatten(bottom: Uint8Array, top: Uint8Array): void {
  plainBlend(frameView, [bottom, top].map((pixels) => ({ pixels, view: colorTable, exported: colorTable })), true);
}

/** An editor on a picture layer "ink" above an empty layer "paper", "ink" active. */
function editorOnPicture(): EditorApi {
  const editor = new EditorApi({ toolStorage: createMemoryStorage({}), frameScheduler: noFrames });
  const document = fixtureDocument({
    width: side,
    height: side,
    palette: { colors: colors.slice() },
    layers: [layer('paper'), layer('ink')],
    cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', picture.slice())]]),
  });
  editor.attachEditor(new History(document), null);
  editor.setActiveLayer('ink');
  return editor;
}

function expect(result: string, wanted: string, what: string): void {
  if (result !== wanted) throw new Error(`${what} answered ${result}`);
}

console.log(`the whole selection of a ${side} × ${side} picture, through the editor`);
let editor = editorOnPicture();

compareWithPlain(
  'Select All (target ×2)',
  () => editor.selectAll(),
  () => new Uint8Array(count).fill(1),
  () => editor.clearSelection(),
);

const plainMask = new Uint8Array(count).fill(1);
compareWithPlain(
  'copy of the whole selection (target ×2)',
  () => expect(editor.copySelection(), 'ok', 'the copy'),
  () => {
    const block = new Uint8Array(count);
    for (let i = 0; i < count; i++) if (plainMask[i] !== 0 && picture[i] !== 0) block[i] = picture[i];
  },
  () => editor.selectAll(),
);

const copied = picture.slice();
compareWithPlain(
  'paste onto an empty layer and put down (target ×2)',
  () => {
    editor.paste();
    editor.commitFloating();
  },
  () => {
    const pixels = new Uint8Array(count);
    for (let i = 0; i < count; i++) if (copied[i] !== 0) pixels[i] = copied[i];
    plainFlatten(pixels, picture);
  },
  () => {
    editor = editorOnPicture();
    editor.selectAll();
    expect(editor.copySelection(), 'ok', 'the copy');
    editor.setActiveLayer('paper');
  },
);
if (editor.editor.doc.cels.get(celKey('paper', 'f1'))?.pixels[0] !== picture[0]) throw new Error('the paste landed nowhere');

const [dx, dy] = [5, 3];
const emptyPaper = new Uint8Array(count);
compareWithPlain(
  `move of the whole selection by (${dx}, ${dy}) (target ×2)`,
  () => {
    if (!editor.beginMove(0, 0, false)) throw new Error('nothing was lifted');
    editor.nudgeFloating(dx, dy);
    editor.commitFloating();
  },
  () => {
    const pixels = picture.slice();
    const block = new Uint8Array(count);
    for (let i = 0; i < count; i++) {
      if (plainMask[i] === 0) continue;
      block[i] = pixels[i];
      pixels[i] = 0;
    }
    const holed = pixels.slice();
    for (let y = 0; y + dy < side; y++) {
      for (let x = 0; x + dx < side; x++) {
        const slot = block[y * side + x];
        if (slot !== 0) pixels[(y + dy) * side + x + dx] = slot;
      }
    }
    plainFlatten(emptyPaper, holed);
    plainFlatten(emptyPaper, pixels);
  },
  () => {
    editor = editorOnPicture();
    editor.selectAll();
  },
);
if (editor.editor.doc.cels.get(celKey('ink', 'f1'))?.pixels[0] !== 0) throw new Error('the move left its pixels');
