import { expect, test, type Page } from '@playwright/test';
import { encodePng } from '../ui/io/encodePng';
import { writePsdUint8Array } from '../ui/io/psdLibrary';
import { clipboardPictureReplies, emitHostEvent, startEditor, type TestWindow } from './startEditor';

const base64 = (bytes: Uint8Array) => ({ base64: Buffer.from(bytes).toString('base64') });
const tabTitles = (page: Page) => page.getByRole('tablist', { name: 'Document tabs' }).getByRole('tab').allTextContents();
const notice = (page: Page) => page.locator('footer [role=status]');

/** A 64 × 32 picture blown up 4 times from 16 × 8: red on the left half, blue on the right. */
function blownUpPicture(): Uint8Array {
  const [width, height] = [64, 32];
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) rgba.set(x < 32 ? [255, 0, 0, 255] : [0, 0, 255, 255], (y * width + x) * 4);
  }
  return encodePng(rgba, width, height);
}

const activeDocument = (page: Page) =>
  page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    const doc = editor.editor.doc;
    return { layers: doc.layers.map((layer) => layer.name), width: doc.width, height: doc.height, colors: doc.palette.colors.length };
  });

test('a dropped picture opens the import dialog at its detected scale and comes in as one undoable layer', async ({ page }) => {
  const { errors } = await startEditor(page, { files: { '/art/hero.png': base64(blownUpPicture()) } });
  const before = await activeDocument(page);
  await emitHostEvent(page, 'ulo://drag-drop', { type: 'drop', paths: ['/art/hero.png'], position: { x: 5, y: 5 } });

  const dialog = page.getByRole('dialog', { name: 'Import Image' });
  await expect(dialog).toBeVisible();
  await expect(dialog.getByText('Source: 64 × 32')).toBeVisible();
  await expect(dialog.getByRole('button', { name: '1/4' })).toHaveAttribute('aria-pressed', 'true');
  await expect(dialog.locator('[data-import-size]')).toHaveText('16 × 8');
  await dialog.getByRole('button', { name: 'Import', exact: true }).click();
  await expect(dialog).toHaveCount(0);

  const after = await activeDocument(page);
  expect(after.layers).toEqual([...before.layers, 'hero']);
  expect(after.colors).toBe(before.colors + 2);
  await page.keyboard.press('Control+z');
  expect((await activeDocument(page)).layers).toEqual(before.layers);
  expect(errors).toEqual([]);
});

test('a picture larger than the canvas asks whether to grow it, and a new tab takes the picture as it is', async ({ page }) => {
  await startEditor(page, { files: { '/art/hero.png': base64(blownUpPicture()) } });
  const canvas = await activeDocument(page);
  await emitHostEvent(page, 'ulo://drag-drop', { type: 'drop', paths: ['/art/hero.png'], position: { x: 5, y: 5 } });
  const dialog = page.getByRole('dialog', { name: 'Import Image' });
  await dialog.getByRole('button', { name: 'Original' }).click();
  await dialog.getByRole('button', { name: 'Custom' }).click();
  await dialog.getByLabel('Width').fill('200');
  await expect(dialog.getByLabel('Height')).toHaveValue('100');
  await expect(dialog.getByText(`Larger than the canvas (${canvas.width} × ${canvas.height}):`)).toBeVisible();
  await dialog.getByRole('button', { name: 'New tab' }).click();
  await expect(dialog.getByText('Expand the canvas')).toHaveCount(0);
  await dialog.getByRole('button', { name: 'Import', exact: true }).click();
  expect(await tabTitles(page)).toEqual(['untitled-1', 'untitled-2']);
  expect(await activeDocument(page)).toMatchObject({ width: 200, height: 100, colors: 3 });
});

test('a dropped file that is no picture gives one notice and no dialog', async ({ page }) => {
  await startEditor(page, { files: { '/art/fake.png': 'not a picture' } });
  await emitHostEvent(page, 'ulo://drag-drop', { type: 'drop', paths: ['/art/fake.png'], position: { x: 5, y: 5 } });
  await expect(notice(page)).toHaveText('Could not load the file (invalid format)');
  await expect(page.getByRole('dialog')).toHaveCount(0);
});

test('an opened PSD asks how to import it and opens as a new tab with its layers', async ({ page }) => {
  const data = new Uint8ClampedArray(4 * 3 * 4).fill(255);
  const psd = writePsdUint8Array({
    width: 4,
    height: 3,
    children: [{ name: 'Ink', left: 0, top: 0, imageData: { width: 4, height: 3, data } }],
  });
  await startEditor(page, {
    replies: { 'plugin:dialog|open': { result: '/art/scene.psd' } },
    files: { '/art/scene.psd': base64(psd) },
  });
  const opening = page.evaluate(() => (window as unknown as TestWindow).__uloTest.fileFlows.open());
  const dialog = page.getByRole('dialog', { name: 'Import PSD' });
  await expect(dialog.getByText('4 × 3 px ・ 1 layers')).toBeVisible();
  await opening;
  await dialog.getByRole('button', { name: 'Import', exact: true }).click();
  await expect(dialog).toHaveCount(0);
  expect(await tabTitles(page)).toEqual(['untitled-1', 'untitled-2']);
  expect(await activeDocument(page)).toMatchObject({ layers: ['Ink'], width: 4, height: 3 });
});

test('Shift+Ctrl+V pastes the clipboard picture into the import dialog; with none it says so', async ({ page }) => {
  await startEditor(page, { replies: clipboardPictureReplies(2, 1) });
  // Bytes cannot travel in the start script; the picture's RGBA is scripted in the page.
  await page.evaluate(() =>
    (window as unknown as TestWindow).__uloFakeShell.reply('plugin:image|rgba', { result: new Uint8Array([255, 0, 0, 255, 0, 255, 0, 255]) }),
  );
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'Edit', exact: true }).click();
  await expect(page.getByRole('menu', { name: 'Edit' }).getByRole('menuitem', { name: /^Paste Image/ })).toBeEnabled();
  await page.keyboard.press('Escape');
  await page.keyboard.press('Shift+Control+V');
  const dialog = page.getByRole('dialog', { name: 'Import Image' });
  await expect(dialog.getByText('Source: 2 × 1')).toBeVisible();
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog).toHaveCount(0);

  await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:clipboard|read_image', { result: null }));
  await page.keyboard.press('Shift+Control+V');
  await expect(notice(page)).toHaveText('No image on the clipboard');
  await expect(page.getByRole('dialog')).toHaveCount(0);
});
