/*
 * What a pen drag costs the editor as the document grows: 100 pointer points in the top-left
 * 32 × 32 corner of a 512 × 512 animation of 64 frames and 8 layers, beside the same drag on a
 * 32 × 32 animation of as many frames and layers (the reference, in the same run). Every point
 * is followed by its animation frame, so the stroke is shown after each point, and the drag ends
 * with `endStroke` (its undo step and the new snapshot). Showing blends again only what the stroke
 * wrote, so the large drag should stay within 1.5 of the small one. The live picture's bytes
 * blended per showing are printed too, beside the frame's. The step is undone before each run.
 * Run with `make bench NAME=strokeDrag`; never part of the test run.
 */
import type { Point } from '../ui/core/document/point';
import { History } from '../ui/core/document/history';
import { EditorApi } from '../ui/editor/editorApi';
import { ManualFrames } from '../ui/editor/editorFixtures';
import { createMemoryStorage } from '../ui/editor/memoryStorage';
import { animationDocument } from '../ui/editor/snapshotFixtures';
import { compareWithPlain } from './plainLoopComparison';

const frames = 64;
const layers = 8;
const pointCount = 100;

/** A quick zigzag over the 32 × 32 corner: points 1 to 6 pixels apart, as a drag gives them. */
function dragPath(): Point[] {
  const points: Point[] = [];
  for (let i = 0; i < pointCount; i++) {
    const x = Math.round(16 + 14 * Math.sin(i * 0.21));
    const y = Math.round(2 + (i * 27) / pointCount);
    points.push({ x, y });
  }
  return points;
}

function editorOn(side: number): { editor: EditorApi; animationFrames: ManualFrames } {
  const animationFrames = new ManualFrames();
  const editor = new EditorApi({ toolStorage: createMemoryStorage({}), frameScheduler: animationFrames });
  editor.attachEditor(new History(animationDocument({ width: side, height: side, layers, frames })), null);
  editor.setActiveLayer('layer-3');
  editor.setActiveFrame('frame-17');
  editor.setCurrentColor('#28c828');
  return { editor, animationFrames };
}

function drag({ editor, animationFrames }: { editor: EditorApi; animationFrames: ManualFrames }, path: readonly Point[]): void {
  editor.startStroke();
  for (const { x, y } of path) {
    editor.setPixel(x, y);
    animationFrames.runFrame();
  }
  editor.endStroke();
}

const path = dragPath();
const large = editorOn(512);
const small = editorOn(32);
const undoBoth = () => {
  while (large.editor.canUndo) large.editor.undo();
  while (small.editor.canUndo) small.editor.undo();
};
console.log(`pen drag of ${pointCount} points, each shown, ${frames} frames × ${layers} layers`);
compareWithPlain(
  'the drag on 512 × 512, against the same drag on 32 × 32',
  () => drag(large, path),
  () => drag(small, path),
  undoBoth,
  200,
);
