/*
 * What an animator's large animation costs in the real window (the executable under Xvfb when there
 * is no display), painting the way the editor chose for this machine, which is printed: documents of
 * 120 frames × 16 layers in a 1280 × 1000 window, at 256² with every cel its own picture and at 1024²
 * with eight pictures a layer (128 MiB of pixels), each in an editor of its own.
 *   - Memory while animating: what the web process holds (resident) after the document opened, and
 *     again after its timeline was scrolled through every frame and it played for ten seconds,
 *     beside the document's distinct pixel bytes; and its peak over that work.
 *   - Playback, started with Enter through the X server: the frames the timeline shows per second
 *     over ten seconds and the longest wait between two of them, beside a plain loop in the same page
 *     that puts frames of the document's size on a canvas as large as the stage on the same schedule
 *     (80 ms a frame).
 *   - The timeline's grid scrolled one step per animation frame, beside a static grid of as many
 *     plain cells scrolled the same way in the same page.
 * ULO_BENCH_ROUNDS changes the number of rounds (3), ULO_BENCH_SIDES the sizes ("256,1024"). The
 * 1024² file is written into a scratch folder for the run and removed after it. Run with
 * `make bench NAME=animatingWindow`; never part of the test run.
 */
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import {
  animationFrameCount,
  animationFrameMs,
  animationLayerCount,
  distinctPixelBytes,
  writeAnimationFile,
  type AnimationShape,
} from '../e2e/host/animationFile';
import { scratchFolder } from '../e2e/host/uloeditor';
import { until } from '../e2e/host/waitUntil';
import { editorWindowId, WebDriverSession, webProcesses } from '../e2e/host/webDriverSession';
import { xdotool } from '../e2e/host/windowInput';
import { addPlainGrid, scrollRate } from './gridScrolling';
import { editorEnvironment, megabytes, peakBytes, resetPeak, residentBytes } from './processPeaks';
import { windowConditions } from './windowConditions';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 3);
const sides = (process.env.ULO_BENCH_SIDES ?? '256,1024').split(',').map(Number);
const playMs = 10_000;
const scrollSteps = 240;

/** When each change of what a playing view shows was painted, watched for `ms`. */
interface Shown {
  times: number[];
  frames: number[];
}

/** Runs in the page: the times the timeline's frame counter changed (and to what) over `ms`. */
function watchCounter(ms: number): Promise<Shown> {
  const counter = document.querySelector('[data-frame-counter]')!;
  const shown: Shown = { times: [], frames: [] };
  let last = counter.textContent;
  return new Promise((resolve) => {
    const start = performance.now();
    const tick = (now: number) => {
      if (counter.textContent !== last) {
        last = counter.textContent;
        shown.times.push(now);
        shown.frames.push(Number(last.split('/')[0]));
      }
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve(shown);
    };
    requestAnimationFrame(tick);
  });
}

/**
 * Runs in the page: a plain loop showing `count` frames of `side`² pixels, one every `frameMs`, on
 * a canvas laid over the stage at its size, for `ms`; the times each was put.
 */
function plainPlayback([side, count, frameMs, ms]: [number, number, number, number]): Promise<Shown> {
  const stage = document.querySelector('[data-stage-canvas]')!.getBoundingClientRect();
  const canvas = document.createElement('canvas');
  canvas.width = side;
  canvas.height = side;
  Object.assign(canvas.style, {
    position: 'fixed',
    left: `${stage.left}px`,
    top: `${stage.top}px`,
    width: `${stage.width}px`,
    height: `${stage.height}px`,
    imageRendering: 'pixelated',
    zIndex: '10',
  });
  document.body.append(canvas);
  const context = canvas.getContext('2d')!;
  const frames = Array.from({ length: count }, (_, f) => {
    const pixels = new Uint8ClampedArray(side * side * 4);
    for (let i = 0; i < pixels.length; i += 4) {
      pixels[i] = (i + f * 13) & 255;
      pixels[i + 1] = (i >> 8) & 255;
      pixels[i + 2] = f * 2;
      pixels[i + 3] = 255;
    }
    return new ImageData(pixels, side, side);
  });
  const shown: Shown = { times: [], frames: [] };
  return new Promise((resolve) => {
    const start = performance.now();
    let next = start;
    let frame = 0;
    const tick = (now: number) => {
      if (now >= next) {
        context.putImageData(frames[frame], 0, 0);
        shown.times.push(now);
        shown.frames.push(frame + 1);
        frame = (frame + 1) % count;
        next += frameMs;
        if (next < now) next = now + frameMs;
      }
      if (now - start < ms) requestAnimationFrame(tick);
      else {
        canvas.remove();
        resolve(shown);
      }
    };
    requestAnimationFrame(tick);
  });
}

/**
 * Scrolls the area `steps` steps as `scrollRate` does, in runs of at most 60 steps, each its own
 * script (a loaded machine would outrun the WebDriver's 30 s limit on one run); steps a second.
 */
async function runsOfScrolling(editor: WebDriverSession, selector: string, steps: number): Promise<number> {
  let ms = 0;
  for (let from = 0; from < steps; from += 60) {
    const run = Math.min(60, steps - from);
    ms += (run * 1000) / (await editor.run<number>(inPage(scrollRate), [selector, run, from]));
  }
  return (steps * 1000) / ms;
}

/** Frames shown per second and the longest wait between two, in ms. */
function rate({ times }: Shown, ms: number): { fps: number; longest: number } {
  let longest = 0;
  for (let i = 1; i < times.length; i++) longest = Math.max(longest, times[i] - times[i - 1]);
  return { fps: (times.length * 1000) / ms, longest };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const inPage = <A>(fn: (args: A) => unknown) => `return (${fn.toString()})(args[0]);`;

/** Runs in the page: resolves once the work queued so far (the previews' batch among it) has run. */
function settled(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** The shapes measured: every cel its own picture at 256², eight pictures a layer at larger sizes. */
const shapeOf = (side: number): AnimationShape => ({ side, picturesPerLayer: side <= 256 ? animationFrameCount : 8 });

async function measure(shape: AnimationShape): Promise<void> {
  const { side } = shape;
  const folder = scratchFolder();
  const path = join(folder, 'walk.ulo');
  writeAnimationFile(path, shape);
  const editor = await WebDriverSession.start([path], { env: editorEnvironment });
  try {
    await until(
      () => editor.run<string | null>(`return document.querySelector('[data-frame-counter]')?.textContent ?? null;`),
      (counter) => counter?.replace(/\s/g, '').endsWith(`/${animationFrameCount}`) ?? false,
      1200,
    );
    const [webProcess] = webProcesses(editor.editorPid()!);
    const pixelBytes = distinctPixelBytes(shape);
    console.log(
      `  ${side}² × ${animationFrameCount} frames × ${animationLayerCount} layers, ${shape.picturesPerLayer} pictures a layer ` +
        `(${megabytes(pixelBytes)} of pixels); ${windowConditions(editor)}`,
    );

    await editor.resizeWindow(1280, 1000);
    // The page gets the keyboard from a click beside the canvas, which touches no pixel.
    xdotool('windowfocus', '--sync', editorWindowId()!);
    const beside = await editor.run<{ x: number; y: number }>(
      `const box = document.querySelector('[data-stage-canvas]').getBoundingClientRect();
       return { x: Math.round(box.right + 12), y: Math.round(box.top + 12) };`,
    );
    xdotool('mousemove', '--sync', String(beside.x), String(beside.y), 'click', '1');
    await editor.run(inPage(settled), null);

    // Memory: the timeline scrolled through every frame and ten seconds of playback, nothing else
    // in the page yet (the plain references hold pictures of their own).
    const opened = residentBytes(webProcess);
    resetPeak(webProcess);
    const timeline: number[] = [await runsOfScrolling(editor, '[data-timeline-scroll]', scrollSteps)];
    const scrolledBytes = residentBytes(webProcess);
    xdotool('key', 'Return');
    const firstPlay = rate(await editor.run<Shown>(inPage(watchCounter), playMs), playMs);
    xdotool('key', 'Return');
    await editor.run(inPage(settled), null);
    const animated = residentBytes(webProcess);
    const peak = peakBytes(webProcess);
    const grown = animated - opened;
    console.log(
      `  memory: held ${megabytes(opened)} after opening, ${megabytes(animated)} after scrolling and playing ` +
        `(+${megabytes(grown)}, ×${(grown / pixelBytes).toFixed(2)} of the pixels; aim ×1; +${megabytes(scrolledBytes - opened)} of it by the scroll), ` +
        `peak ${megabytes(peak)} (+${megabytes(peak - opened)})`,
    );

    const nominalFps = 1000 / animationFrameMs;
    const played = { fps: [firstPlay.fps], longest: [firstPlay.longest], plainFps: [] as number[], plainLongest: [] as number[] };
    const plainFrames = Math.min(animationFrameCount, shape.picturesPerLayer);
    for (let round = 0; round < rounds; round++) {
      if (round > 0) {
        xdotool('key', 'Return');
        const shown = rate(await editor.run<Shown>(inPage(watchCounter), playMs), playMs);
        xdotool('key', 'Return');
        played.fps.push(shown.fps);
        played.longest.push(shown.longest);
      }
      const plain = rate(await editor.run<Shown>(inPage(plainPlayback), [side, plainFrames, animationFrameMs, playMs]), playMs);
      played.plainFps.push(plain.fps);
      played.plainLongest.push(plain.longest);
    }
    const fps = median(played.fps);
    const plainFps = median(played.plainFps);
    console.log(
      `  playback, frames shown a second (of ${nominalFps.toFixed(1)})  ${fps.toFixed(1).padStart(6)}   plain ${plainFps.toFixed(1).padStart(6)}   ×${(fps / plainFps).toFixed(2)}`,
    );
    console.log(
      `  playback, longest wait between frames         ${median(played.longest).toFixed(0).padStart(6)} ms   plain ${median(played.plainLongest).toFixed(0).padStart(6)} ms`,
    );

    for (let round = 1; round < rounds; round++) timeline.push(await runsOfScrolling(editor, '[data-timeline-scroll]', scrollSteps));
    await editor.run(inPage(addPlainGrid), [animationFrameCount, animationLayerCount]);
    const plain: number[] = [];
    for (let round = 0; round < rounds; round++) plain.push(await runsOfScrolling(editor, '#plain-grid', scrollSteps));
    const scrolled = median(timeline);
    const plainScrolled = median(plain);
    console.log(
      `  timeline scroll, frames a second              ${scrolled.toFixed(1).padStart(6)}   plain ${plainScrolled.toFixed(1).padStart(6)}   ×${(scrolled / plainScrolled).toFixed(2)}` +
        ` (first scroll ${timeline[0].toFixed(1)})`,
    );
    if (webProcesses(editor.editorPid()!).join() !== String(webProcess)) console.log('  !! the web process did not last the run');
  } finally {
    await editor.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

for (const side of sides) await measure(shapeOf(side));
