/*
 * What playing an animation leaves in memory: every frame of a 512 × 512 animation of 64 frames
 * and 8 layers is made active in turn, twice over, as playback does, through `EditorApi`. Printed:
 * the bytes the editor's frame composites hold afterwards, beside its budget and the document's
 * pixel bytes, and how far the process's array buffers grew (after a full collection), beside the
 * same play by an editor that keeps every composite (the reference, in the same run) — and the
 * time per frame of the second round for both, what the budget costs when frames are made again.
 * Run with `make bench NAME=playbackMemory`; never part of the test run.
 */
import { runInNewContext } from 'node:vm';
import { setFlagsFromString } from 'node:v8';
import { History } from '../ui/core/document/history';
import { defaultCompositeBudgetBytes } from '../ui/editor/compositeCache';
import { EditorApi } from '../ui/editor/editorApi';
import { ManualFrames } from '../ui/editor/editorFixtures';
import { animationDocument } from '../ui/editor/snapshotFixtures';

const side = 512;
const frameCount = 64;
const layerCount = 8;
const mib = 1024 * 1024;

setFlagsFromString('--expose-gc');
const collect = runInNewContext('gc') as () => void;

function arrayBufferBytes(): number {
  collect();
  return process.memoryUsage().arrayBuffers;
}

/** Plays every frame twice; answers the array buffers' growth, the composites' bytes and the second round's ms per frame. */
function play(budget: number): { grown: number; held: number; msPerFrame: number } {
  const document = animationDocument({ width: side, height: side, layers: layerCount, frames: frameCount });
  const editor = new EditorApi({ toolStorage: null, frameScheduler: new ManualFrames(), compositeBudgetBytes: budget });
  editor.attachEditor(new History(document), null);
  const start = arrayBufferBytes();
  let msPerFrame = 0;
  for (let round = 0; round < 2; round++) {
    const t0 = performance.now();
    for (const { id } of document.frames) editor.setActiveFrame(id);
    msPerFrame = (performance.now() - t0) / frameCount;
  }
  return { grown: arrayBufferBytes() - start, held: editor.compositeCacheBytes, msPerFrame };
}

const pixelBytes = side * side * frameCount * layerCount;
console.log(`playing ${frameCount} frames of ${side} × ${side} × ${layerCount} layers twice (${pixelBytes / mib} MiB of pixels)`);
const bounded = play(defaultCompositeBudgetBytes);
const keepingAll = play(Infinity);
const inMib = (bytes: number) => `${(bytes / mib).toFixed(1)} MiB`;
console.log(
  `  composites held ${inMib(bounded.held)}: ×${(bounded.held / defaultCompositeBudgetBytes).toFixed(2)} of the budget, ` +
    `×${(bounded.held / pixelBytes).toFixed(2)} of the document's pixels (keeping every one: ${inMib(keepingAll.held)})`,
);
console.log(
  `  array buffers grew ${inMib(bounded.grown)} against ${inMib(keepingAll.grown)} keeping every composite: ` +
    `×${(bounded.grown / keepingAll.grown).toFixed(2)}`,
);
console.log(
  `  second round ${bounded.msPerFrame.toFixed(2)} ms per frame against ${keepingAll.msPerFrame.toFixed(2)} ms ` +
    `keeping every composite: ×${(bounded.msPerFrame / keepingAll.msPerFrame).toFixed(2)}`,
);
