/*
 * What pasting layers costs as the animation grows, with the timeline's frame
 * pictures shown: two layers drawn in two frames are copied, then pasted into
 * the 256 × 256 animation of 16 layers and undone, through `EditorApi`, and
 * after each step every frame's composite is asked for, as the timeline's
 * frame header does. At 120 frames beside the same at 2 frames (the
 * reference): the paste changes two frames, so only their composites need
 * making again, and the ratio should stay within 3.
 * Run with `make bench NAME=layerPaste`; never part of the test run.
 */
import { celKey, createCel } from '../ui/core/document/cel';
import { History } from '../ui/core/document/history';
import { newId } from '../ui/core/document/recordId';
import { EditorApi } from '../ui/editor/editorApi';
import { createMemoryStorage } from '../ui/editor/memoryStorage';
import { animation, animationSide } from './largeAnimation';
import { median, runsPerSecond } from './runsPerSecond';

const minimumMs = 300;
const repetitions = 5;
const noFrames = { request: () => () => {} };

function msPerRun(run: () => void): number {
  return median(Array.from({ length: repetitions }, () => 1000 / runsPerSecond(run, minimumMs)));
}

/** An editor on the animation with the given frames, holding in its clipboard two layers drawn in the first two frames. */
function editorOn(frameCount: number): EditorApi {
  const editor = new EditorApi({ toolStorage: createMemoryStorage({}), frameScheduler: noFrames });
  const document = animation(frameCount);
  const drawn = [0, 1].map((k) => {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Drawn ${k + 1}`, visible: true, opacity: 1 });
    for (const frame of document.frames.slice(0, 2)) {
      const pixels = new Uint8Array(animationSide * animationSide);
      for (let i = k; i < pixels.length; i += 5) pixels[i] = 2;
      document.cels.set(celKey(layerId, frame.id), createCel(layerId, frame.id, pixels));
    }
    return layerId;
  });
  editor.attachEditor(new History(document), null);
  editor.copyLayersToClipboard(drawn);
  return editor;
}

/** Every frame's composite, as the timeline's frame pictures ask for them. */
function showEveryFrame(editor: EditorApi): void {
  for (const frame of editor.editor.doc.frames) editor.frameComposite(frame.id);
}

function pasteAndUndo(editor: EditorApi): () => void {
  const above = editor.editor.doc.layers[8].id;
  showEveryFrame(editor);
  return () => {
    editor.pasteLayersFromClipboard(above);
    showEveryFrame(editor);
    editor.undo();
    showEveryFrame(editor);
  };
}

pasteAndUndo(editorOn(2))(); // warms the engine up
const many = msPerRun(pasteAndUndo(editorOn(120)));
const few = msPerRun(pasteAndUndo(editorOn(2)));
const milliseconds = (value: number) => `${value.toFixed(3).padStart(8)} ms`;
console.log(
  `${'paste 2 layers + undo, every frame shown'.padEnd(44)} 120 frames ${milliseconds(many)}   2 frames ${milliseconds(few)}` +
    `   ratio ${(many / few).toFixed(2)}   target: within 3`,
);
