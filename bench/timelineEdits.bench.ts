/*
 * What the editor's layer, cel and clipboard actions cost as the animation
 * grows: each action followed by its undo, on the 256 × 256 animation of 16
 * layers at 120 frames beside the same at 2 frames, through `EditorApi` (so
 * the snapshot the view reads is rebuilt each time, as for the user). An
 * action that costs what it touches takes about as long at 120 frames as at
 * 2, unless what it touches grows with the frames: pasting two of the
 * animation's layers writes a cel in every frame of each, 240 cels at 120
 * frames against 4 at 2. Each line is printed beside a plain loop that makes
 * new 256 × 256 images, copies the cels in and compares them, the least a
 * paste of those cels must do: for an action that writes cels, as many as it
 * writes at each size (the fair reference when they grow with the frames);
 * for the others, three, for scale. Pasting layers drawn in the same two
 * frames at both sizes, with every frame's picture shown, is measured by
 * `layerPaste`.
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

type SetUp = (editor: EditorApi) => () => void;

/** An action and its undo, and how many cels it writes at a given number of frames (none for an action that writes no cels). */
interface Case {
  name: string;
  setUp: SetUp;
  celsWritten?: (frameCount: number) => number;
}

const layerId = (editor: EditorApi, index: number) => editor.editor.doc.layers[index].id;
const frameId = (editor: EditorApi, index: number) => editor.editor.doc.frames[index].id;

const cases: Case[] = [
  {
    name: 'paste 3 cels + undo',
    celsWritten: () => 3,
    setUp: (editor) => {
      editor.copyCelsToClipboard(layerId(editor, 3), [0, 1, 0].map((index) => frameId(editor, index)));
      return () => {
        editor.pasteCelsFromClipboard(layerId(editor, 8), 0);
        editor.undo();
      };
    },
  },
  {
    name: 'paste 2 layers + undo',
    // The animation's layers have a cel in every frame, and the pasted copies too.
    celsWritten: (frameCount) => 2 * frameCount,
    setUp: (editor) => {
      editor.copyLayersToClipboard([layerId(editor, 2), layerId(editor, 5)]);
      return () => {
        editor.pasteLayersFromClipboard(layerId(editor, 8));
        editor.undo();
      };
    },
  },
  {
    name: 'drag 3 selected layers + undo',
    setUp: (editor) => {
      const selected = [1, 4, 6].map((index) => layerId(editor, index));
      return () => {
        editor.moveLayerTo(selected[1], 12, null, selected);
        editor.undo();
      };
    },
  },
  {
    name: 'hide and show a layer (no step)',
    setUp: (editor) => () => {
      editor.toggleLayerVisibility(layerId(editor, 5));
      editor.toggleLayerVisibility(layerId(editor, 5));
    },
  },
  {
    name: 'rename a layer twice (no step)',
    setUp: (editor) => () => {
      editor.renameLayer(layerId(editor, 5), 'a');
      editor.renameLayer(layerId(editor, 5), 'b');
    },
  },
];

/** As many new images as cels, each with a cel copied in and compared with the one before it byte by byte. */
function plainCels(count: number): () => void {
  const size = animationSide * animationSide;
  const sources = [0, 1, 2].map((seed) => Uint8Array.from({ length: size }, (_, i) => (i + seed) % 3));
  return () => {
    let previous = new Uint8Array(size);
    for (let k = 0; k < count; k++) {
      const image = new Uint8Array(size);
      const source = sources[k % 3];
      let differing = 0;
      for (let i = 0; i < size; i++) if (source[i] !== previous[i]) differing++;
      image.set(source);
      image[0] = differing & 1;
      previous = image;
    }
  };
}

const milliseconds = (value: number) => `${value.toFixed(3).padStart(8)} ms`;
const plainMs = new Map<number, number>();
/** The plain loop's time for that many cels, measured once per count. */
function plainFor(count: number): number {
  let ms = plainMs.get(count);
  if (ms === undefined) {
    ms = msPerRun(plainCels(count));
    plainMs.set(count, ms);
  }
  return ms;
}

for (const { name, setUp, celsWritten } of cases) {
  setUp(editorOn(2))(); // warms the engine up for this case
  const many = msPerRun(setUp(editorOn(120)));
  const few = msPerRun(setUp(editorOn(2)));
  const sizes = `${name.padEnd(34)} 120 frames ${milliseconds(many)}   2 frames ${milliseconds(few)}   ratio ${(many / few).toFixed(2)}`;
  if (celsWritten) {
    const [manyCels, fewCels] = [celsWritten(120), celsWritten(2)];
    const [plainMany, plainFew] = [plainFor(manyCels), plainFor(fewCels)];
    console.log(
      `${sizes}   writes ${manyCels} cels against ${fewCels} (×${(manyCels / fewCels).toFixed(0)}): plain copy of them` +
        ` ${milliseconds(plainMany)} / ${milliseconds(plainFew)}   ratio ${(many / plainMany).toFixed(2)} / ${(few / plainFew).toFixed(2)}`,
    );
  } else {
    const plain = plainFor(3);
    console.log(`${sizes}   writes no cels: plain 3-cel copy ${milliseconds(plain)}   ratio ${(many / plain).toFixed(2)}`);
  }
}
