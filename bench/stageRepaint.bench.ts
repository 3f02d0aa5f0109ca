/*
 * What one frame of the stage costs in Chromium: a 256 × 256 document at zoom 8 (a 2048 × 2048
 * picture) with the pixel grid, two onion frames on each side and a large selection in marching
 * ants. Each case is timed beside a plain loop over the same cells — one scaled draw of the
 * composite, after uploading it where the composite is new — and their ratio is printed:
 *   - a full repaint while drawing (the composite new every frame),
 *   - a repaint with nothing new (a toggle, a scroll past the painted margin),
 *   - one frame of the marching ants, which repaints the upper layer alone,
 * first with the whole document painted, then with only what a window's view shows (and the stage's
 * margin), then a small view: the cost follows the painted area, not the document.
 * Builds the test bundle into its own folder and serves it; run with `make bench NAME=stageRepaint`.
 */
import type { StageTestWindow } from '../e2e/stageCanvas';
import type { CellRegion } from '../ui/stage/cellRegion';
import type { RepaintTimes } from '../ui/stage/stageTestBench';
import { openEditorInChromium } from './editorInChromium';

const documentSize = 256;
const pixelSize = 8;
const framesPerRound = 30;
const rounds = 5;
const bundleDir = '.cache/bench-bundle';

/** The painted cells of each case: the whole document, a 1280 × 800 view with 256 px around it, a 480 × 320 view. */
const cases: { name: string; region: CellRegion }[] = [
  { name: 'whole document painted (2048 × 2048 px)', region: { x: 0, y: 0, width: 256, height: 256 } },
  { name: 'window view + margin (1792 × 1312 px)', region: { x: 16, y: 40, width: 224, height: 164 } },
  { name: 'small view (480 × 320 px)', region: { x: 100, y: 100, width: 60, height: 40 } },
];

/** Runs in the page: builds the scene (random composite, onion frames, a disc selected) and times it. */
function timeInPage([size, zoom, region, frames, times]: [number, number, CellRegion, number, number]): RepaintTimes {
  let seed = 7;
  const random = () => {
    seed = (seed * 1103515245 + 12345) >>> 0;
    return seed >>> 8;
  };
  const picture = () => {
    const bytes = new Uint8Array(size * size * 4);
    for (let i = 0; i < bytes.length; i += 4) {
      if (random() % 3 === 0) continue;
      bytes[i] = random() & 0xff;
      bytes[i + 1] = random() & 0xff;
      bytes[i + 2] = random() & 0xff;
      bytes[i + 3] = 255;
    }
    return bytes;
  };
  const selection = new Set<string>();
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) if ((x - 128) ** 2 + (y - 120) ** 2 < 90 ** 2) selection.add(`${x},${y}`);
  }
  const onion = {
    before: [picture(), picture()],
    after: [picture(), picture()],
    beforeColor: '#3f589652',
    afterColor: '#d6584e52',
    position: 'behind' as const,
  };
  const guides = { pixelGridColor: '#14141a24', baseGrid: null, terrainBases: [], terrainColor: '#14141a4d', isoGuide: null };
  const scene = {
    width: size,
    height: size,
    pixelSize: zoom,
    region,
    base: { composite: picture(), onion, guides },
    live: { selection },
  };
  return (window as unknown as StageTestWindow).__uloTest.stageBench.timeRepaints(scene, frames, times);
}

function row(name: string, ms: number, plainMs: number): string {
  const ratio = (ms / plainMs).toFixed(2);
  return `  ${name.padEnd(40)} ${ms.toFixed(2).padStart(8)} ms   plain ${plainMs.toFixed(2).padStart(7)} ms   ×${ratio}`;
}

const { page, close } = await openEditorInChromium({ bundleDir, port: 4273 });
try {
  console.log(`stage repaint, ${documentSize} × ${documentSize} at zoom ${pixelSize}, grid + 4 onion frames + selection, per frame`);
  for (const { name, region } of cases) {
    const times = await page.evaluate(timeInPage, [documentSize, pixelSize, region, framesPerRound, rounds] as [
      number,
      number,
      CellRegion,
      number,
      number,
    ]);
    console.log(name);
    console.log(row('repaint, composite new (drawing)', times.fullMs, times.plainUploadMs));
    console.log(row('repaint, nothing new', times.unchangedMs, times.plainDrawMs));
    console.log(row('marching ants frame (upper layer)', times.antsMs, times.plainDrawMs));
  }
} finally {
  await close();
}
