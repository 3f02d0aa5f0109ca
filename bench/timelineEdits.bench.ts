/*
 * What the editor's layer, cel and clipboard actions cost as the animation
 * grows: each action followed by its undo, on the 256 × 256 animation of 16
 * layers at 120 frames beside the same at 2 frames, through `EditorApi` (so
 * the snapshot the view reads is rebuilt each time, as for the user). An
 * action that costs what it touches takes about as long at 120 frames as at
 * 2. A plain loop that copies and compares three 256 × 256 images, the least
 * a paste of three cels must do, is printed with each pair for scale.
 * Run with `make bench NAME=timelineEdits`; never part of the test run.
 */
import { History } from '../ui/core/document/history';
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

/** An editor on the animation with the given frames; the cel and layer clipboard is filled by the case. */
function editorOn(frameCount: number): EditorApi {
  const editor = new EditorApi({ toolStorage: createMemoryStorage({}), frameScheduler: noFrames });
  editor.attachEditor(new History(animation(frameCount)), null);
  return editor;
}

type Case = (editor: EditorApi) => () => void;

const layerId = (editor: EditorApi, index: number) => editor.editor.doc.layers[index].id;
const frameId = (editor: EditorApi, index: number) => editor.editor.doc.frames[index].id;

const cases: [string, Case][] = [
  [
    'paste 3 cels + undo',
    (editor) => {
      editor.copyCelsToClipboard(layerId(editor, 3), [0, 1, 0].map((index) => frameId(editor, index)));
      return () => {
        editor.pasteCelsFromClipboard(layerId(editor, 8), 0);
        editor.undo();
      };
    },
  ],
  [
    'paste 2 layers + undo',
    (editor) => {
      editor.copyLayersToClipboard([layerId(editor, 2), layerId(editor, 5)]);
      return () => {
        editor.pasteLayersFromClipboard(layerId(editor, 8));
        editor.undo();
      };
    },
  ],
  [
    'drag 3 selected layers + undo',
    (editor) => {
      const selected = [1, 4, 6].map((index) => layerId(editor, index));
      return () => {
        editor.moveLayerTo(selected[1], 12, null, selected);
        editor.undo();
      };
    },
  ],
  ['hide and show a layer (no step)', (editor) => () => {
    editor.toggleLayerVisibility(layerId(editor, 5));
    editor.toggleLayerVisibility(layerId(editor, 5));
  }],
  ['rename a layer twice (no step)', (editor) => () => {
    editor.renameLayer(layerId(editor, 5), 'a');
    editor.renameLayer(layerId(editor, 5), 'b');
  }],
];

/** Three images copied and compared byte by byte. */
function plainThreeCels(): () => void {
  const size = animationSide * animationSide;
  const sources = [0, 1, 2].map((seed) => Uint8Array.from({ length: size }, (_, i) => (i + seed) % 3));
  const targets = [0, 1, 2].map(() => new Uint8Array(size));
  return () => {
    for (let k = 0; k < 3; k++) {
      let differing = 0;
      const source = sources[k];
      const target = targets[k];
      for (let i = 0; i < size; i++) if (source[i] !== target[i]) differing++;
      target.set(source);
      target[0] = differing & 1;
    }
  };
}

const milliseconds = (value: number) => `${value.toFixed(3).padStart(8)} ms`;
const plain = msPerRun(plainThreeCels());
for (const [name, setUp] of cases) {
  setUp(editorOn(2))(); // warms the engine up for this case
  const many = msPerRun(setUp(editorOn(120)));
  const few = msPerRun(setUp(editorOn(2)));
  console.log(
    `${name.padEnd(34)} 120 frames ${milliseconds(many)}   2 frames ${milliseconds(few)}   ratio ${(many / few).toFixed(2)}` +
      `   plain 3-cel copy ${milliseconds(plain)}   ratio ${(many / plain).toFixed(2)}`,
  );
}
