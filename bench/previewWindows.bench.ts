/*
 * What open preview windows add to drawing: one-pixel pen strokes on a 512 × 512 document, pressed
 * and released on the stage by the mouse in Chromium, with no preview open and with two (a synced
 * preview and a stopped animation preview), each stroke timed from the press until the page has
 * rendered it and run its effects (the time includes the browser protocol's round trips, the same in
 * both). Printed beside a plain reference: one whole 512 × 512 picture uploaded and drawn, what a
 * preview repaint of the whole picture costs. Target: two previews keep a stroke within 2 × its
 * cost with none.
 * Builds the test bundle into its own folder and serves it; run with `make bench NAME=previewWindows`.
 */
import type { Page } from '@playwright/test';
import type { TestWindow } from '../e2e/startEditor';
import { createDocument } from '../ui/core/document/createDocument';
import { toDocumentFile } from '../ui/core/document/toDocumentFile';
import { openEditorInChromium } from './editorInChromium';

const side = 512;
const strokes = 60;
const bundleDir = '.cache/bench-bundle-previews';

/**
 * Presses and releases the pen on `count` cells by the mouse, timing each stroke until the page has
 * rendered it and run its effects (a task queued after the release runs after them).
 */
async function timeStrokes(page: Page, count: number, firstRow: number): Promise<number> {
  // The picture's top left corner in view, inside the stage and not under the window's bars.
  await page.evaluate(() => {
    document.querySelector('[data-stage-canvas]')!.scrollIntoView({ block: 'center', inline: 'start' });
    for (const element of [document.documentElement, document.body, document.querySelector('[data-editor-root]')!]) element.scrollTop = 0;
  });
  const box = (await page.locator('[data-stage-canvas]').boundingBox())!;
  const cell = box.width / side;
  let total = 0;
  for (let i = 0; i < count; i++) {
    const x = box.x + (4 + (i % 40)) * cell + cell / 2;
    const y = box.y + (firstRow + Math.floor(i / 40)) * cell + cell / 2;
    await page.mouse.move(x, y);
    const start = performance.now();
    await page.mouse.down();
    await page.mouse.up();
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    total += performance.now() - start;
  }
  return total / count;
}

/** Runs in the page: the plain reference, one 512 × 512 picture uploaded and drawn per stroke (a whole-picture repaint). */
function plainStrokes(count: number): number {
  const canvas = document.createElement('canvas');
  canvas.width = 512;
  canvas.height = 512;
  const context = canvas.getContext('2d')!;
  const target = document.createElement('canvas');
  target.width = 512;
  target.height = 512;
  const picture = new ImageData(512, 512);
  const start = performance.now();
  for (let i = 0; i < count; i++) {
    picture.data[(i * 4 + 3) % picture.data.length] = 255;
    context.putImageData(picture, 0, 0);
    target.getContext('2d')!.drawImage(canvas, 0, 0);
  }
  return (performance.now() - start) / count;
}

const { page, close } = await openEditorInChromium({ bundleDir, port: 4283 });
try {
  // A new document is at most 200 wide, so the 512 × 512 one is opened as a file.
  await page.evaluate(async (text) => {
    const bytes = new TextEncoder().encode(text);
    (window as unknown as TestWindow).__uloFakeShell.reply('read_dropped_file', () => bytes);
    await (window as unknown as TestWindow).__uloTest.fileFlows.openPaths(['/bench/big.ulo']);
  }, JSON.stringify(toDocumentFile(createDocument(side, side))));
  await page.waitForFunction((size) => (window as unknown as TestWindow).__uloTest.editor.canvasSize.width === size, side);
  await page.evaluate(() => {
    const { editor, view } = (window as unknown as TestWindow).__uloTest;
    editor.runOp({ op: 'addFrame' });
    editor.setCurrentTool('pen');
    editor.setCurrentColor('#ff0000');
    view.setPixelSize(1);
  });
  const drawnCount = () => page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    let drawn = 0;
    for (let i = 3; i < editor.compositePixels.length; i += 4) if (editor.compositePixels[i] !== 0) drawn++;
    return drawn;
  });
  // The first strokes warm the page up and are not counted.
  for (const row of [4, 30, 60]) await timeStrokes(page, strokes, row);
  const none = await timeStrokes(page, strokes, 10);
  const plain = await page.evaluate(plainStrokes, strokes);
  for (const row of ['Preview Window', 'Animation Preview']) {
    await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'View', exact: true }).click();
    await page.getByRole('menu', { name: 'View' }).getByRole('menuitem', { name: row }).click();
  }
  await page.getByRole('dialog', { name: /^Float window/ }).nth(1).getByRole('button', { name: 'Stop' }).click();
  const two = await timeStrokes(page, strokes, 16);
  const landed = await drawnCount();
  // A stroke that missed the picture would time nothing.
  if (landed !== strokes * 5) throw new Error(`only ${landed} of ${strokes * 5} strokes landed`);
  console.log(`one-pixel pen strokes on ${side} × ${side}, per stroke (plain reference ${plain.toFixed(3)} ms)`);
  console.log(`  no preview        ${none.toFixed(2).padStart(7)} ms`);
  console.log(`  two previews      ${two.toFixed(2).padStart(7)} ms   ×${(two / none).toFixed(2)} of none`);
} finally {
  await close();
}
