/*
 * What a pen drag costs in the real window (the executable under Xvfb when there is no display) as
 * the document grows, painting the way the editor chose for this machine, which is printed: 100
 * pointer points through the X server over the top-left 32 × 32 cells of a 512 × 512 animation of
 * 64 frames and 8 layers, beside the same drag over the same cells of a 32 × 32 animation of as many
 * frames and layers (the reference, in the same window). Each drag is made twice: its points sent at
 * once, timed in the page from the press to the first painted frame after the release (what the
 * page's handling costs), and its points 8 ms apart as a hand gives them: the same time, whose ratio
 * is the one a user meets, and the longest wait between two painted frames while it lasts (the
 * aim: none over 50 ms), beside the same paced drag in the same window over a plain canvas laid
 * over the stage that draws a dot at each move (what the web view itself allows while the pointer
 * moves). Each drag is undone before the next.
 * ULO_BENCH_ROUNDS changes the number of rounds (5). Run with `make bench NAME=windowStrokeDrag`; never part of the test run.
 */
import { join } from 'node:path';
import { animationDocument } from '../ui/editor/snapshotFixtures';
import { activateTab, exposeRootObjects, tabStates } from '../e2e/host/rootObjects';
import { stageCells } from '../e2e/host/stageCells';
import { scratchFolder } from '../e2e/host/uloeditor';
import { until } from '../e2e/host/waitUntil';
import { editorWindowId, WebDriverSession } from '../e2e/host/webDriverSession';
import { xdotool } from '../e2e/host/windowInput';
import { writeDocumentFile } from '../e2e/host/writeDocumentFile';
import { windowConditions } from './windowConditions';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 5);
const frames = 64;
const layers = 8;
const pointCount = 100;

/** A quick zigzag over the 32 × 32 corner: points 1 to 6 cells apart, as a drag gives them. */
const path = Array.from({ length: pointCount }, (_, i) => ({
  x: Math.round(16 + 14 * Math.sin(i * 0.21)),
  y: Math.round(2 + (i * 27) / pointCount),
}));

/** Runs in the page: from the next press on the page to the first frame painted after its release. */
const watchNextDrag = `
  window.__drag = null;
  window.addEventListener('pointerdown', (event) => {
    const drag = (window.__drag = { start: event.timeStamp, up: null, done: null, longest: 0 });
    let last = event.timeStamp;
    const tick = (now) => {
      drag.longest = Math.max(drag.longest, now - last);
      last = now;
      if (drag.up !== null && now > drag.up) drag.done = now;
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }, { capture: true, once: true });
  window.addEventListener('pointerup', (event) => { if (window.__drag) window.__drag.up = event.timeStamp; }, { capture: true, once: true });`;

interface Drag {
  ms: number;
  longest: number;
}

/**
 * One drag by real pointer over the document shown, undone afterwards: its points at once (what the
 * page's handling costs), or `paceMs` apart, as a hand moves (whether painting keeps up meanwhile).
 */
async function dragOnce(editor: WebDriverSession, side: number, paceMs: number): Promise<Drag> {
  const cell = await stageCells(editor, side);
  const points = path.map(({ x, y }) => cell(x, y));
  await editor.run(watchNextDrag);
  xdotool(
    'mousemove', '--sync', String(Math.round(points[0].x)), String(Math.round(points[0].y)),
    'mousedown', '1',
    ...points.slice(1).flatMap(({ x, y }) => [
      ...(paceMs > 0 ? ['sleep', String(paceMs / 1000)] : []),
      'mousemove', String(Math.round(x)), String(Math.round(y)),
    ]),
    'mouseup', '1',
  );
  const drag = await until(
    () => editor.run<{ start: number; done: number | null; longest: number } | null>('return window.__drag;'),
    (seen) => seen?.done != null,
  );
  if (drag?.done == null) throw new Error('the drag was not seen to end');
  await editor.run(`const { editor } = window.__root;
    if (!editor.canUndo) throw new Error('the drag drew nothing');
    editor.undo();`);
  return { ms: drag.done - drag.start, longest: drag.longest };
}

/** Runs in the page: a plain canvas over the stage that draws a dot at each move and keeps the moves from the editor. */
const plainDragSurface = `
  const stage = document.querySelector('[data-stage-canvas]').getBoundingClientRect();
  const cover = document.createElement('canvas');
  cover.width = Math.round(stage.width);
  cover.height = Math.round(stage.height);
  Object.assign(cover.style, { position: 'fixed', left: stage.left + 'px', top: stage.top + 'px', width: stage.width + 'px', height: stage.height + 'px', zIndex: 99, background: '#fff' });
  document.body.append(cover);
  const context = cover.getContext('2d');
  const keep = (event) => event.stopPropagation();
  for (const type of ['mousedown', 'mouseup', 'pointerdown', 'pointerup', 'pointermove']) cover.addEventListener(type, keep);
  cover.addEventListener('mousemove', (event) => {
    context.fillRect(event.clientX - stage.left, event.clientY - stage.top, 3, 3);
    event.stopPropagation();
  });
  window.__plainSurface = cover;`;

/** The same paced drag over the plain surface: the longest wait between painted frames. */
async function plainDragOnce(editor: WebDriverSession, side: number, paceMs: number): Promise<number> {
  const cell = await stageCells(editor, side);
  const points = path.map(({ x, y }) => cell(x, y));
  await editor.run(plainDragSurface);
  await editor.run(watchNextDrag);
  xdotool(
    'mousemove', '--sync', String(Math.round(points[0].x)), String(Math.round(points[0].y)),
    'mousedown', '1',
    ...points.slice(1).flatMap(({ x, y }) => ['sleep', String(paceMs / 1000), 'mousemove', String(Math.round(x)), String(Math.round(y))]),
    'mouseup', '1',
  );
  const drag = await until(
    () => editor.run<{ done: number | null; longest: number } | null>('return window.__drag;'),
    (seen) => seen?.done != null,
  );
  await editor.run('window.__plainSurface.remove();');
  return drag?.longest ?? Number.NaN;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const folder = scratchFolder();
const large = join(folder, 'large.ulo');
const small = join(folder, 'small.ulo');
writeDocumentFile(large, animationDocument({ width: 512, height: 512, layers, frames }));
writeDocumentFile(small, animationDocument({ width: 32, height: 32, layers, frames }));
const editor = await WebDriverSession.start([large, small]);
try {
  await exposeRootObjects(editor);
  await until(() => tabStates(editor), ({ titles }) => titles.includes('large.ulo') && titles.includes('small.ulo'), 1200);
  console.log(`pen drag of ${pointCount} points by the X server's pointer, ${frames} frames × ${layers} layers; ${windowConditions(editor)}`);
  // A window as large as the screen, so that the large canvas fits the stage at one screen pixel a cell.
  await editor.resizeWindow(1280, 1000);
  xdotool('windowfocus', '--sync', editorWindowId()!);
  const paceMs = 8;
  const plainLongest: number[] = [];
  const drags = new Map<string, { burst: Drag[]; paced: Drag[] }>([
    ['large.ulo', { burst: [], paced: [] }],
    ['small.ulo', { burst: [], paced: [] }],
  ]);
  for (let round = 0; round < rounds; round++) {
    for (const [title, measured] of drags) {
      await activateTab(editor, title);
      // The whole canvas in view, as a document opens at its fitted zoom.
      xdotool('key', 'ctrl+0');
      await editor.run(`const { editor } = window.__root;
        editor.setActiveLayer('layer-3');
        editor.setActiveFrame('frame-17');
        editor.setCurrentColor('#28c828');
        await new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)));`);
      xdotool('key', 'b');
      const side = title === 'large.ulo' ? 512 : 32;
      measured.burst.push(await dragOnce(editor, side, 0));
      measured.paced.push(await dragOnce(editor, side, paceMs));
      if (side === 32) plainLongest.push(await plainDragOnce(editor, side, paceMs));
    }
  }
  const ms = (title: string, kind: 'burst' | 'paced') => median(drags.get(title)![kind].map((drag) => drag.ms));
  const longest = (title: string) => Math.max(...drags.get(title)!.paced.map((drag) => drag.longest));
  const pressToFrame = (kind: 'burst' | 'paced', label: string) => {
    const [largeMs, smallMs] = [ms('large.ulo', kind), ms('small.ulo', kind)];
    console.log(`  ${label}: press to the frame after the release, 512²   ${largeMs.toFixed(1).padStart(7)} ms   32² ${smallMs.toFixed(1).padStart(7)} ms   ×${(largeMs / smallMs).toFixed(2)}`);
  };
  pressToFrame('burst', 'points at once');
  pressToFrame('paced', `points ${paceMs} ms apart`);
  console.log(`  points ${paceMs} ms apart: longest wait between painted frames, 512²  ${longest('large.ulo').toFixed(0).padStart(5)} ms   32² ${longest('small.ulo').toFixed(0).padStart(5)} ms   (aim: 50 ms)`);
  console.log(`  the same paced drag over a plain canvas in the same window: longest wait between painted frames ${Math.max(...plainLongest).toFixed(0)} ms (median of rounds ${median(plainLongest).toFixed(0)} ms)`);
} finally {
  await editor.close();
}
