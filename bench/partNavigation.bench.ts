/*
 * What entering and leaving a part costs on a large animation: the 256 × 256
 * document of 120 frames and 16 layers places one 64 × 64 part of 4 frames on
 * 8 instance layers. One round enters the part through an instance (the
 * editor attached to the part's history, its composite made, and the parent's
 * frame flattened for the underlay, as the window draws it) and leaves back to
 * the root (the root's composite made again). The reference is the first
 * composite of the root: attaching it and making its picture. The round should
 * cost under that plus one display frame (16.7 ms).
 * Run with `make bench NAME=partNavigation`; never part of the test run.
 */
import { celKey, createCel } from '../ui/core/document/cel';
import type { Clip } from '../ui/core/document/clip';
import { History } from '../ui/core/document/history';
import { newId } from '../ui/core/document/recordId';
import { flattenFrameView } from '../ui/core/raster/blendFrame';
import { defaultAppView } from '../ui/editor/appView';
import { EditorApi } from '../ui/editor/editorApi';
import { createMemoryStorage } from '../ui/editor/memoryStorage';
import { PartNavigation } from '../ui/editor/partNavigation';
import { animation } from './largeAnimation';
import { median, runsPerSecond } from './runsPerSecond';

const minimumMs = 300;
const repetitions = 5;
const noFrames = { request: () => () => {} };
const displayFrameMs = 1000 / 60;

function msPerRun(run: () => void): number {
  return median(Array.from({ length: repetitions }, () => 1000 / runsPerSecond(run, minimumMs)));
}

/** The animation with a 4-frame part placed by 8 layers across every frame. */
function documentWithPlacements() {
  const document = animation(120);
  const side = 64;
  const partLayer = newId('layer');
  const frames = Array.from({ length: 4 }, () => ({ id: newId('frame'), durationMs: 100 }));
  const part: Clip = { id: newId('clip'), name: 'Walker', width: side, height: side, frames, layers: [], cels: new Map() };
  part.layers.push({ id: partLayer, name: 'Body', visible: true, opacity: 1 });
  frames.forEach((frame, f) => {
    const pixels = new Uint8Array(side * side);
    for (let i = f; i < pixels.length; i += 3) pixels[i] = 1;
    part.cels.set(celKey(partLayer, frame.id), createCel(partLayer, frame.id, pixels));
  });
  document.clips.push(part);
  const first = document.frames[0].id;
  const last = document.frames[document.frames.length - 1].id;
  for (let k = 0; k < 8; k++) {
    document.layers.push({
      id: newId('layer'),
      name: `Walker ${k + 1}`,
      visible: true,
      opacity: 1,
      kind: 'clip',
      placement: { clipId: part.id, fromFrameId: first, toFrameId: last, phase: k % 4, repeat: 'loop', x: k * 24, y: k * 16, easing: 'linear' },
    });
  }
  return document;
}

const document = documentWithPlacements();
const root = new History(document);
const editor = new EditorApi({ toolStorage: createMemoryStorage({}), frameScheduler: noFrames });
const navigation = new PartNavigation({
  editor: () => editor.editor,
  attachEditor: (history, view) => editor.attachEditor(history, view),
  captureDocView: () => editor.captureDocView(),
  captureAppView: () => defaultAppView,
  restoreAppView: () => undefined,
  flushPendingEdits: () => editor.endStroke(),
});
const instance = document.layers[document.layers.length - 1].id;

const firstComposite = () => {
  editor.attachEditor(root, null);
  void editor.compositePixels;
};
const enterAndLeave = () => {
  navigation.enter(instance);
  void editor.compositePixels;
  const level = navigation.path[0];
  const parent = level.parentEditor.doc;
  flattenFrameView({ ...parent, layers: parent.layers.map((each) => (each.id === instance ? { ...each, visible: false } : each)) }, level.parentFrameId);
  navigation.leave(0);
  void editor.compositePixels;
};

firstComposite();
enterAndLeave(); // warms the engine up
const reference = msPerRun(firstComposite);
firstComposite();
const round = msPerRun(enterAndLeave);
const milliseconds = (value: number) => `${value.toFixed(3).padStart(8)} ms`;
console.log(
  `${'enter + leave a part, 8 instances, 120 frames'.padEnd(48)} ${milliseconds(round)}   first composite ${milliseconds(reference)}` +
    `   beyond it ${milliseconds(round - reference)}   target: under ${displayFrameMs.toFixed(1)} ms beyond`,
);
