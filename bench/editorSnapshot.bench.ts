/*
 * What the editor's render snapshot costs on a large animation: a 256 × 256
 * document of 16 layers and 120 frames, every cel its own image. Prints the
 * snapshot after a one-pixel edit of one cel (in the active frame, whose
 * composite is made again, and in another frame, whose composite is only
 * dropped) beside a full rebuild from an empty cache (the reference), with
 * their ratios; and flattening the active frame alone, which the first case
 * cannot do without. Only the build is timed; the edit before it is not.
 * Run with `make bench NAME=editorSnapshot`; never part of the test run.
 */
import { History } from '../ui/core/document/history';
import { executeOp } from '../ui/core/ops/executeOp';
import { flattenFrameView } from '../ui/core/raster/blendFrame';
import { buildSnapshot } from '../ui/editor/buildSnapshot';
import { emptyRenderCache } from '../ui/editor/renderCache';
import { animationDocument } from '../ui/editor/snapshotFixtures';

const shape = { width: 256, height: 256, layers: 16, frames: 120 };
/** Each timed case runs at least this long, after warm-up runs. */
const minimumMs = 1500;
const colours = ['#c82828', '#28c828'];

/** Median milliseconds of `run`, each run after an untimed `prepare`. */
function medianMs(run: () => void, prepare: (iteration: number) => void): number {
  for (let i = 0; i < 3; i++) {
    prepare(i);
    run();
  }
  const times: number[] = [];
  const start = performance.now();
  for (let i = 0; performance.now() - start < minimumMs || times.length < 5; i++) {
    prepare(i);
    const begin = performance.now();
    run();
    times.push(performance.now() - begin);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const history = new History(animationDocument(shape));
const activeFrame = 'frame-0';

/** The snapshot of the active frame after one pixel of one cel of the given frame changed. */
function afterOneCelEditMs(editedFrame: string): number {
  const cache = emptyRenderCache();
  buildSnapshot(history, activeFrame, cache);
  return medianMs(
    () => buildSnapshot(history, activeFrame, cache),
    (iteration) => {
      const pixel = { x: 40, y: 40, color: colours[iteration % 2] };
      const result = executeOp(history, { op: 'drawPixels', layerId: 'layer-7', frameId: editedFrame, pixels: [pixel] });
      if (!result.ok) throw new Error(result.error);
    },
  );
}

/** The snapshot of the active frame built from an empty cache: every image copied, the composite made. */
function fullRebuildMs(): number {
  let cache = emptyRenderCache();
  return medianMs(
    () => buildSnapshot(history, activeFrame, cache),
    () => {
      cache = emptyRenderCache();
    },
  );
}

const milliseconds = (value: number) => `${value.toFixed(3).padStart(9)} ms`;

function line(label: string, measured: number, reference: number): void {
  const ratio = (measured / reference).toFixed(4);
  console.log(`${label.padEnd(44)} ${milliseconds(measured)}   full rebuild ${milliseconds(reference)}   ratio ${ratio}`);
}

const full = fullRebuildMs();
line('snapshot after a one-cel edit, active frame', afterOneCelEditMs(activeFrame), full);
line('snapshot after a one-cel edit, other frame', afterOneCelEditMs('frame-60'), full);
line('flattening the active frame alone', medianMs(() => flattenFrameView(history.doc, activeFrame), () => {}), full);
