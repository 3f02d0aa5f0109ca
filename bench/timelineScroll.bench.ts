/*
 * What the timeline costs in Chromium with 120 frames × 16 layers, every cel drawn: frames per
 * second while its grid scrolls one step per animation frame (the grid builds only the rows and
 * columns in view, so each step re-renders the cels that came into view), and the time to show
 * the panel again when it is unfolded (its grid is kept while folded; the cels that come into
 * view are built). Beside each, a plain reference in the same page: a static grid of the same
 * 1,920 plain cells scrolled the same way (the browser's own cost of scrolling, no script per
 * step), and the very cels, frame heads and frame previews each unfold shows, appended in one go
 * as plain elements right after it, all in view and so all painted (each cel's picture in a plain
 * image, each frame's picture put into a plain canvas, each head's number as text). The scroll is measured once more
 * with the pictures hidden, to show what they cost. Frame-rate limits are off, so the rates are
 * the work's, not the display's. Builds the test bundle into its own folder and serves it; run
 * with `make bench NAME=timelineScroll`.
 */
import type { TestWindow } from '../e2e/startEditor';
import { openEditorInChromium } from './editorInChromium';
import { addPlainGrid, scrollRate } from './gridScrolling';

const frameCount = 120;
const layerCount = 16;
const scrollSteps = 240;
const rounds = 5;
const bundleDir = '.cache/bench-bundle-timeline';

/** Runs in the page: the animation, drawn through the editor's own operations. */
function buildAnimation([frames, layers]: [number, number]): void {
  const { editor } = (window as unknown as TestWindow).__uloTest;
  for (let layer = 1; layer < layers; layer++) editor.addLayer();
  for (let frame = 1; frame < frames; frame++) editor.addFrame(100);
  const colors = ['#e5484d', '#30a46c', '#3e63dd', '#ffc53d'];
  editor.layers.forEach((layer, row) => {
    editor.frames.forEach((frame, column) => {
      const pixels = [{ x: column % 32, y: row, color: colors[(row + column) % colors.length] }];
      editor.runOp({ op: 'drawPixels', layerId: layer.id, frameId: frame.id, pixels });
    });
  });
}

/** A cell an unfold shows: a cel with its picture, a frame head with its number, or a frame's preview. */
type ShownCell = { cel: string | null } | { head: string } | { previewOf: string };

/** What an unfold built and painted: its time, and the cells it shows. */
interface Rebuild {
  ms: number;
  cells: ShownCell[];
}

/** Runs in the page: ms to fold and unfold the timeline and see it painted again. */
async function rebuild(): Promise<Rebuild> {
  const fold = document.querySelector<HTMLButtonElement>('[data-timeline-bar] > button:last-of-type')!;
  fold.click();
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
  const start = performance.now();
  fold.click();
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
  const ms = performance.now() - start;
  const area = '[data-timeline-scroll]';
  const { frames } = (window as unknown as TestWindow).__uloTest.editor;
  const cels = [...document.querySelectorAll(`${area} [data-cel]`)].map((cel) => ({ cel: cel.querySelector('img')?.src ?? null }));
  const heads = [...document.querySelectorAll(`${area} [data-frame-head]`)].map((head) => ({ head: head.textContent ?? '' }));
  const previews = [...document.querySelectorAll<HTMLElement>(`${area} [data-frame-preview]`)].map((preview) => ({
    previewOf: frames[Number(preview.dataset.framePreview)].id,
  }));
  return { ms, cells: [...cels, ...heads, ...previews] };
}

/**
 * Runs in the page: ms to append the cells an unfold built, as plain elements, and see them
 * painted: each cel with the same picture in a plain image, each frame head with its number, each
 * frame preview with the frame's picture put into a canvas.
 */
async function plainBuildMs(cells: ShownCell[]): Promise<number> {
  const { editor } = (window as unknown as TestWindow).__uloTest;
  const { width, height } = editor.canvasSize;
  // Every cell stays in view, so that all of them are painted, as the timeline paints every cel it
  // built (its scroll area is a layer of its own, painted beyond what is in view).
  const host = document.createElement('div');
  const rows = Math.ceil(cells.length / 30);
  Object.assign(host.style, { position: 'fixed', left: '0', top: '0', width: `${30 * 40}px`, height: `${rows * 38}px`, overflow: 'hidden' });
  document.body.append(host);
  const start = performance.now();
  cells.forEach((shown, index) => {
    const cell = document.createElement('div');
    Object.assign(cell.style, { position: 'absolute', left: `${(index % 30) * 40}px`, top: `${Math.floor(index / 30) * 38}px`, width: '40px', height: '38px' });
    if ('previewOf' in shown) {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      Object.assign(canvas.style, { width: '28px', height: '28px', imageRendering: 'pixelated' });
      const pixels = editor.frameComposite(shown.previewOf);
      canvas.getContext('2d')?.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
      cell.append(canvas);
    } else if ('head' in shown) {
      cell.textContent = shown.head;
    } else if (shown.cel !== null) {
      const image = document.createElement('img');
      image.src = shown.cel;
      Object.assign(image.style, { width: '28px', height: '28px', imageRendering: 'pixelated' });
      cell.append(image);
    }
    host.append(cell);
  });
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
  const ms = performance.now() - start;
  host.remove();
  return ms;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function row(name: string, value: number, plain: number, unit: string): string {
  return `  ${name.padEnd(52)} ${value.toFixed(1).padStart(8)} ${unit}   plain ${plain.toFixed(1).padStart(8)} ${unit}   ×${(value / plain).toFixed(2)}`;
}

// React as the shipped bundle runs it: the benchmark runner's environment would otherwise give the
// development build, several times slower at rendering.
process.env.NODE_ENV = 'production';
const { page, close } = await openEditorInChromium({
  bundleDir,
  port: 4274,
  browserArgs: ['--disable-frame-rate-limit', '--disable-gpu-vsync'],
});
try {
  await page.evaluate(buildAnimation, [frameCount, layerCount] as [number, number]);

  const timeline: number[] = [];
  // Unfolding after the scroll brings the active frame back into view, so the grid builds the cels
  // there; unfolding again at once shows the same view. Each is set beside the very cells it shows,
  // appended plainly right after it.
  const moved = { ms: [] as number[], plain: [] as number[] };
  const inPlace = { ms: [] as number[], plain: [] as number[] };
  let builtCels = 0;
  for (let round = 0; round < rounds; round++) {
    timeline.push(await page.evaluate(scrollRate, ['[data-timeline-scroll]', scrollSteps] as [string, number]));
    for (const figures of [moved, inPlace]) {
      const unfolded = await page.evaluate(rebuild);
      figures.ms.push(unfolded.ms);
      figures.plain.push(await page.evaluate(plainBuildMs, unfolded.cells));
    }
    builtCels = await page.locator('[data-timeline-scroll] [data-cel]').count();
  }
  // The same scroll with the pictures taken out of the layout: what the pictures cost.
  const hidden = await page.addStyleTag({ content: '[data-timeline-scroll] [data-thumbnail] { display: none !important; }' });
  const withoutPictures: number[] = [];
  for (let round = 0; round < rounds; round++) {
    withoutPictures.push(await page.evaluate(scrollRate, ['[data-timeline-scroll]', scrollSteps] as [string, number]));
  }
  await hidden.evaluate((element) => element.parentNode?.removeChild(element));
  await page.evaluate(addPlainGrid, [frameCount, layerCount] as [number, number]);
  const plain: number[] = [];
  for (let round = 0; round < rounds; round++) plain.push(await page.evaluate(scrollRate, ['#plain-grid', scrollSteps] as [string, number]));

  console.log(`timeline of ${frameCount} frames × ${layerCount} layers, every cel drawn (${builtCels} cels built at a time)`);
  console.log(row('scroll, one step per frame (higher is better)', median(timeline), median(plain), 'fps'));
  console.log(row('scroll, the same without cel and preview pictures', median(withoutPictures), median(plain), 'fps'));
  console.log(row('fold, unfold after scrolling away: shown, painted', median(moved.ms), median(moved.plain), 'ms'));
  console.log(row('fold, unfold in place: shown, painted', median(inPlace.ms), median(inPlace.plain), 'ms'));
} finally {
  await close();
}
