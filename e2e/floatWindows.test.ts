import { expect, test, type Locator, type Page } from '@playwright/test';
import { encodePng } from '../ui/io/encodePng';
import { dragCells } from './stageCanvas';
import { emitHostEvent, hostCalls, startEditor, type TestWindow } from './startEditor';

/*
 * The floating windows over the stage, driven by real pointer and keys: previews opened from the
 * View menu that follow the canvas, move by their title bar and come back with their document, and
 * reference pictures kept from the image import with their eyedropper and their place under the canvas.
 */

const pixelSize = 16;

async function openViewRow(page: Page, row: string) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'View', exact: true }).click();
  await page.getByRole('menu', { name: 'View' }).getByRole('menuitem', { name: row }).click();
}

/** The RGBA a window's picture canvas shows at a CSS point inside it. */
function pictureAt(window: Locator, selector: string, x: number, y: number): Promise<number[]> {
  return window.locator(selector).evaluate(
    (canvas: HTMLCanvasElement, [px, py]) => {
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      return [...canvas.getContext('2d')!.getImageData(Math.floor(px * ratio), Math.floor(py * ratio), 1, 1).data];
    },
    [x, y] as const,
  );
}

/** The bytes a save wrote, as text. */
async function writtenText(page: Page): Promise<string> {
  const writes = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file');
  return Buffer.concat(writes.map((call) => Buffer.from(Object.values(call.args.data as Record<string, number>)))).toString('utf8');
}

async function dragBy(page: Page, handle: Locator, dx: number, dy: number) {
  const box = (await handle.boundingBox())!;
  const from = { x: box.x + box.width / 3, y: box.y + box.height / 2 };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 5 });
  await page.mouse.up();
}

test('a preview from the View menu follows the drawing, moves by its bar and comes back with its document', async ({ page }) => {
  const { errors } = await startEditor(page, {
    settings: { 'doc.newWidth': 32, 'doc.newHeight': 32 },
    replies: { 'plugin:dialog|save': { result: '/art/preview.ulo' }, 'plugin:fs|write_file': { result: null } },
  });
  await openViewRow(page, 'Preview Window');
  const preview = page.getByRole('dialog', { name: 'Float window for untitled-1' });
  await expect(preview).toBeVisible();
  // A 32-pixel document previews at 8 × and fits its window.
  await expect(preview.getByLabel('Zoom', { exact: true })).toHaveText('800%');

  await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentColor('#ff0000'));
  expect(await pictureAt(preview, '[data-preview-picture]', 3 * 8 + 4, 4 * 8 + 4)).toEqual([0, 0, 0, 0]);
  await dragCells(page, [3, 4], [3, 4], pixelSize);
  await expect.poll(() => pictureAt(preview, '[data-preview-picture]', 3 * 8 + 4, 4 * 8 + 4)).toEqual([255, 0, 0, 255]);

  const before = (await preview.boundingBox())!;
  await dragBy(page, preview.locator('[title^="Drag to move"]'), -120, 40);
  await expect.poll(async () => (await preview.boundingBox())!.x).toBeCloseTo(before.x - 120, 0);
  const moved = (await preview.boundingBox())!;
  expect(moved.y).toBeCloseTo(before.y + 40, 0);

  await page.keyboard.press('Control+s');
  await expect.poll(() => writtenText(page).then((text) => text.length)).toBeGreaterThan(0);
  const text = await writtenText(page);
  const record = JSON.parse(text) as Record<string, unknown>;
  expect(Object.keys(record).at(-1)).toBe('floats');
  expect(record.floats).toEqual([expect.objectContaining({ kind: 'doc', zoom: 8, tabOnly: true, frameIdx: 0 })]);

  // Closed and opened again, the document brings its preview back where it was.
  await page.getByRole('tab', { name: 'preview.ulo' }).getByRole('button', { name: /^Close/ }).click();
  await expect(preview).toHaveCount(0);
  await page.evaluate((saved) => {
    const bytes = new TextEncoder().encode(saved);
    (window as unknown as TestWindow).__uloFakeShell.reply('read_dropped_file', () => bytes);
  }, text);
  await emitHostEvent(page, 'ulo://open-files', ['/art/preview.ulo']);
  const back = page.getByRole('dialog', { name: 'Float window for preview.ulo' });
  await expect(back).toBeVisible();
  const place = (await back.boundingBox())!;
  expect(place.x).toBeCloseTo(moved.x, 0);
  expect(place.y).toBeCloseTo(moved.y, 0);
  await expect.poll(() => pictureAt(back, '[data-preview-picture]', 3 * 8 + 4, 4 * 8 + 4)).toEqual([255, 0, 0, 255]);
  expect(errors).toEqual([]);
});

test('the animation preview plays by itself while the canvas stays on its frame', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    editor.runOp({ op: 'addFrame' });
    editor.runOp({ op: 'addFrame' });
  });
  const canvasFrame = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.activeFrameId);
  const still = await canvasFrame();
  await openViewRow(page, 'Animation Preview');
  const preview = page.getByRole('dialog', { name: 'Float window for untitled-1' });
  const frame = preview.getByLabel('Frame', { exact: true });
  const seen = new Set<string>();
  await expect.poll(async () => seen.add((await frame.textContent()) ?? '').size, { intervals: [50], timeout: 60_000 }).toBeGreaterThanOrEqual(3);
  expect(await canvasFrame()).toBe(still);
  await preview.getByRole('button', { name: 'Stop' }).click();
  const stopped = await frame.textContent();
  await preview.getByRole('button', { name: 'Sync with canvas' }).click();
  await expect(preview.getByRole('button', { name: 'Play' })).toHaveCount(0);
  expect(stopped).toMatch(/^\d\/3$/);
});

test('an imported picture kept as a reference gives its colours to the eyedropper and lies under the canvas', async ({ page }) => {
  const [width, height] = [40, 20];
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const x = i % width;
    rgba.set(x < 20 ? [200, 10, 30, 255] : [0, 0, 0, 0], i * 4);
  }
  const { errors } = await startEditor(page, {
    files: { '/art/sketch.png': { base64: Buffer.from(encodePng(rgba, width, height)).toString('base64') } },
  });
  await emitHostEvent(page, 'ulo://drag-drop', { type: 'drop', paths: ['/art/sketch.png'], position: { x: 5, y: 5 } });
  const dialog = page.getByRole('dialog', { name: 'Import Image' });
  await dialog.getByRole('button', { name: 'Reference' }).click();
  await dialog.getByRole('button', { name: 'Import', exact: true }).click();
  const reference = page.getByRole('dialog', { name: 'Reference window for sketch' });
  await expect(reference).toBeVisible();
  const layersBefore = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.doc.layers.length);

  await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    editor.setCurrentColor('#00ff00');
    editor.setCurrentTool('eyedropper');
  });
  const picture = reference.locator('[data-reference-picture]');
  const box = (await picture.boundingBox())!;
  // The transparent right half gives nothing; the left half its colour.
  await page.mouse.click(box.x + box.width * 0.75, box.y + box.height / 2);
  await page.mouse.click(box.x + box.width * 0.25, box.y + box.height / 2);
  await expect.poll(() => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.currentColor)).toBe('#c80a1e');

  await picture.click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Lay under the canvas' }).click();
  await expect(reference).toHaveCount(0);
  await page.keyboard.press('Enter');
  await openViewRow(page, 'Show Underlay');
  await expect
    .poll(() => page.evaluate(() => (window as unknown as { __uloTest: { viewToggles: { underlayVisible: boolean | null } } }).__uloTest.viewToggles.underlayVisible))
    .toBe(false);
  expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.doc.layers.length)).toBe(layersBefore);
  expect(errors).toEqual([]);
});
