import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { callsOf, scriptWrites } from './fakeWrites';
import { createDocument } from '../ui/core/document/createDocument';
import { toDocumentFile } from '../ui/core/document/toDocumentFile';
import { emitHostEvent, startEditor, type TestWindow } from './startEditor';

/*
 * The File menu's exports by real clicks: each dialog's result line follows its choices, and what
 * it exports reaches the fake host as dialogs and writes.
 */

async function menuRow(page: Page, row: RegExp) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'File', exact: true }).click();
  await page.getByRole('menu', { name: 'File' }).getByRole('menuitem', { name: row }).click();
}

/** Gives the document four frames tagged "walk" (the last two). */
function fourFrames(page: Page): Promise<void> {
  return page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    for (let n = 0; n < 3; n++) editor.runOp({ op: 'addFrame' });
    const ids = editor.frames.map((frame) => frame.id);
    editor.runOp({ op: 'addTag', name: 'walk', fromFrameId: ids[2], toFrameId: ids[3] });
  });
}

test.describe('export dialogs', () => {
  test('the sprite sheet follows its choices in the result line and writes the sheet with its JSON beside it', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    await drawPixel(page, 1, 1, '#ff0000');
    await fourFrames(page);
    await scriptWrites(page);
    await menuRow(page, /^Export Sprite Sheet/);
    const dialog = page.getByRole('dialog', { name: 'Export Sprite Sheet' });
    const result = dialog.locator('[data-result-line]');
    await expect(result).toHaveText('2 × 2 cells — 16×16 px, 4 frame(s)');
    await dialog.getByRole('combobox', { name: 'Range' }).selectOption({ label: 'walk' });
    await dialog.getByRole('group', { name: 'Order' }).getByRole('button', { name: 'Horizontal strip' }).click();
    await dialog.getByRole('group', { name: 'Scale' }).getByRole('button', { name: '2x' }).click();
    await expect(result).toHaveText('2 × 1 cells — 32×16 px, 2 frame(s)');
    await dialog.getByRole('button', { name: 'Export…' }).click();
    await expect(page.getByText('Exported untitled-1.png')).toBeVisible();
    expect((await callsOf(page, 'plugin:dialog|save'))[0].defaultPath).toBe('untitled-1.png');
    expect((await callsOf(page, 'write_beside')).map((args) => args.name)).toEqual(['untitled-1.json']);
    const json = JSON.parse(String((await callsOf(page, 'write_beside'))[0].text)) as { meta: { image: string; size: unknown } };
    expect([json.meta.image, json.meta.size]).toEqual(['untitled-1.png', { w: 32, h: 16 }]);
  });

  test('the sequence dialog names its files and writes one PNG per frame into a chosen folder, or one GIF', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    await fourFrames(page);
    await scriptWrites(page);
    await menuRow(page, /^Export PNG Sequence/);
    const dialog = page.getByRole('dialog', { name: 'Export PNG Sequence / Tag GIF' });
    const result = dialog.locator('[data-result-line]');
    await expect(result).toHaveText('untitled-1_001.png … untitled-1_004.png (4 files)');
    await dialog.getByRole('combobox', { name: 'Range' }).selectOption({ label: 'walk' });
    await expect(result).toHaveText('untitled-1_walk_001.png … untitled-1_walk_002.png (2 files)');
    await dialog.getByRole('button', { name: 'Export…' }).click();
    await expect(page.getByText('Exported 2 PNGs')).toBeVisible();
    expect((await callsOf(page, 'plugin:fs|write_file')).map((args) => args.path)).toEqual([
      '/out/untitled-1_walk_001.png',
      '/out/untitled-1_walk_002.png',
    ]);

    await menuRow(page, /^Export PNG Sequence/);
    await dialog.getByRole('group', { name: 'Format' }).getByRole('button', { name: 'GIF' }).click();
    await expect(result).toHaveText('untitled-1.gif (4 frames)');
    await dialog.getByRole('button', { name: 'Export…' }).click();
    await expect(page.getByText('Exported untitled-1.gif')).toBeVisible();
    expect((await callsOf(page, 'plugin:dialog|save')).map((args) => args.filters)).toEqual([[{ name: 'Animated GIF', extensions: ['gif'] }]]);
  });

  test('a recipe saved in the document runs again by Repeat Last Export; the placeholder names it', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    await fourFrames(page);
    await scriptWrites(page);
    await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'File', exact: true }).click();
    await expect(page.getByRole('menuitem', { name: /^Repeat Last Export/ })).toBeDisabled();
    await page.keyboard.press('Escape');
    await menuRow(page, /^Export Recipes/);
    const dialog = page.getByRole('dialog', { name: 'Export Recipes' });
    await dialog.getByRole('group', { name: 'Format' }).getByRole('button', { name: 'GIF' }).click();
    await dialog.getByRole('group', { name: 'Split' }).getByRole('button', { name: 'Per tag' }).click();
    await expect(dialog.getByRole('textbox', { name: 'Name', exact: true })).toHaveAttribute('placeholder', 'gif-tags');
    await expect(dialog.locator('[data-result-line]')).toHaveText('untitled-1_walk.gif (1 file)');
    await expect(dialog.getByText('You will choose a folder when exporting')).toBeVisible();
    await dialog.getByRole('textbox', { name: 'Folder' }).fill('../up');
    await expect(dialog.locator('[data-result-line]')).toHaveText("dir must be plain relative segments (no '', '.', or '..')");
    await expect(dialog.getByRole('button', { name: 'Export', exact: true })).toBeDisabled();
    await dialog.getByRole('textbox', { name: 'Folder' }).fill('gifs');
    await dialog.getByRole('button', { name: 'Export', exact: true }).click();
    await expect(page.getByText('gif-tags: exported 1 file(s)')).toBeVisible();
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.doc.exports)).toEqual([
      { name: 'gif-tags', kind: 'gif', split: 'tags', dir: 'gifs' },
    ]);
    await page.keyboard.press('Control+Shift+X');
    await expect.poll(async () => (await callsOf(page, 'plugin:fs|write_file')).map((args) => args.path)).toEqual([
      '/out/gifs/untitled-1_walk.gif',
      '/out/gifs/untitled-1_walk.gif',
    ]);
    expect(await callsOf(page, 'plugin:fs|mkdir')).toEqual([
      { path: '/out/gifs', recursive: true },
      { path: '/out/gifs', recursive: true },
    ]);

    await menuRow(page, /^Export Recipes/);
    await expect(dialog.getByRole('combobox', { name: 'Recipe' })).toHaveValue('gif-tags');
    await dialog.getByRole('button', { name: 'Delete Recipe' }).click();
    await expect(dialog.getByRole('combobox', { name: 'Recipe' })).toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.doc.exports)).toBeUndefined();
  });

  test('an autotile template opens as a new document that Expand Autotile turns into a sheet tab or an engine file', async ({ page }) => {
    await startEditor(page);
    await scriptWrites(page);
    await menuRow(page, /^Autotile Template/);
    const template = page.getByRole('alertdialog', { name: 'Autotile Template' });
    await template.getByRole('button', { name: 'Smaller tile' }).click();
    await expect(template.locator('[data-result-line]')).toContainText('New 28×42 px document');
    await template.getByRole('button', { name: 'Larger tile' }).click();
    await template.getByRole('button', { name: 'Create' }).click();
    const opened = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canvasSize);
    expect(await opened()).toEqual({ width: 32, height: 48 });
    await drawPixel(page, 3, 3, '#00aa00');

    await menuRow(page, /^Expand Autotile/);
    const dialog = page.getByRole('dialog', { name: 'Expand Autotile' });
    await expect(dialog.locator('[data-result-line]')).toHaveText('16px tiles → 8 × 6 cells — 128×96 px, 47 tiles');
    await expect(dialog.locator('[data-autotile-preview]')).toBeVisible();
    await dialog.getByRole('group', { name: 'Scale' }).getByRole('button', { name: '2x' }).click();
    await expect(dialog.getByRole('group', { name: 'Output' }).getByRole('button', { name: 'New tab' })).toBeDisabled();
    await dialog.getByRole('group', { name: 'Scale' }).getByRole('button', { name: '1x' }).click();
    await dialog.getByRole('group', { name: 'Output' }).getByRole('button', { name: 'New tab' }).click();
    await dialog.getByRole('button', { name: 'Open' }).click();
    expect(await opened()).toEqual({ width: 128, height: 96 });

    await page.getByRole('tab').nth(1).click();
    await menuRow(page, /^Expand Autotile/);
    await dialog.getByRole('group', { name: 'Output' }).getByRole('button', { name: 'Tiled' }).click();
    await dialog.getByRole('button', { name: 'Export…' }).click();
    await expect(page.getByText(/^Exported untitled-2-autotile\.png and untitled-2-autotile\.tsx/)).toBeVisible();
    expect((await callsOf(page, 'write_beside')).map((args) => args.name)).toEqual(['untitled-2-autotile.tsx']);
  });

  test('a base that is not 2:3 is refused in the dialog in the user\'s words', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await menuRow(page, /^Expand Autotile/);
    const dialog = page.getByRole('dialog', { name: 'Expand Autotile' });
    await expect(dialog.getByRole('alert')).toHaveText('The base has to be 2:3 (it is 16×16)');
    await expect(dialog.getByRole('button', { name: 'Export…' })).toBeDisabled();
  });

  test('PSD asks how several frames are written; Aseprite writes through its own filter', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    await fourFrames(page);
    await scriptWrites(page);
    await menuRow(page, /^Export PSD/);
    const confirm = page.getByRole('alertdialog', { name: 'Export PSD' });
    await expect(confirm).toContainText('How should the 4 frames be written?');
    await expect(confirm.getByRole('button', { name: 'Cancel' })).toBeFocused();
    await confirm.getByRole('button', { name: 'All frames as groups' }).click();
    await expect(page.getByText('Exported untitled.psd')).toBeVisible();
    await menuRow(page, /^Export Aseprite/);
    await expect(page.getByText('Exported untitled.aseprite')).toBeVisible();
    expect((await callsOf(page, 'plugin:dialog|save')).map((args) => args.filters)).toEqual([
      [{ name: 'Photoshop', extensions: ['psd'] }],
      [{ name: 'Aseprite', extensions: ['aseprite', 'ase'] }],
    ]);
  });

  test('Export All Variants writes the frame once per variant into a chosen folder', async ({ page }) => {
    await startEditor(page);
    await drawPixel(page, 0, 0, '#ff0000');
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.runOp({ op: 'addVariant', name: 'night' }));
    await scriptWrites(page);
    await menuRow(page, /^Export All Variants/);
    await expect(page.getByText('Exported 2 variants')).toBeVisible();
    expect((await callsOf(page, 'plugin:fs|write_file')).map((args) => args.path)).toEqual(['/out/untitled-1.png', '/out/untitled-1_night.png']);
  });
});

test.describe('export progress', () => {
  test('an export that runs past a second shows how far it has come, and the bar goes when it ends', async ({ page }) => {
    await startEditor(page, { clock: true, settings: { 'doc.newWidth': 8, 'doc.newHeight': 8 } });
    await fourFrames(page);
    await page.evaluate(() => {
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      const held: (() => void)[] = [];
      Object.assign(window, { heldWrites: () => held.length, releaseWrite: () => held.shift()?.() });
      fake.reply('plugin:dialog|open', { result: '/out' });
      fake.reply('plugin:fs|write_file', () => new Promise<null>((resolve) => held.push(() => resolve(null))));
    });
    await menuRow(page, /^Export PNG Sequence/);
    await page.getByRole('dialog', { name: 'Export PNG Sequence / Tag GIF' }).getByRole('button', { name: 'Export…' }).click();
    const bar = page.locator('[data-export-progress]');
    // Each file's write is held by the host until the test lets it through.
    const releaseNext = async () => {
      await page.clock.runFor(10);
      await expect.poll(() => page.evaluate(() => (window as unknown as { heldWrites: () => number }).heldWrites())).toBe(1);
      await page.evaluate(() => (window as unknown as { releaseWrite: () => void }).releaseWrite());
    };
    await page.clock.runFor(500);
    await expect(bar).toHaveCount(0);
    await page.clock.runFor(700);
    await expect(bar).toHaveAttribute('data-export-progress', '0/4');
    await releaseNext();
    await expect(bar).toHaveAttribute('data-export-progress', '1/4');
    await expect(bar).toContainText('Exporting… 1 / 4');
    for (let n = 0; n < 3; n++) await releaseNext();
    await expect(page.getByText('Exported 4 PNGs')).toBeVisible();
    await expect(bar).toHaveCount(0);
  });

  test('a long GIF is encoded off the window\'s thread: the bar shows while it is made, and its timers keep running', async ({ page }) => {
    test.setTimeout(180_000);
    // A new document is at most 200 wide, so the 512 × 512 one is handed over as a file.
    const noisePath = '/art/noise.ulo';
    await startEditor(page, { files: { [noisePath]: JSON.stringify(toDocumentFile(createDocument(512, 512))) } });
    await emitHostEvent(page, 'ulo://open-files', [noisePath]);
    await expect(page.getByRole('tab', { name: 'noise.ulo' })).toHaveAttribute('aria-selected', 'true');
    // 768 frames of 512 × 512 noise in eight colours: seconds of encoding, well past the bar's delay.
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const colors = ['#c81e28', '#1e8c3c', '#283cdc', '#e6b414', '#8c28c8', '#14b4b4', '#505050', '#f0f0f0'];
      const pixels = [];
      let seed = 7;
      for (let y = 0; y < 512; y++) {
        for (let x = 0; x < 512; x++) {
          seed = (seed * 1103515245 + 12345) & 0x7fffffff;
          pixels.push({ x, y, color: colors[seed % 8] });
        }
      }
      editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels, palette: 'add' });
      for (let n = 0; n < 767; n++) editor.runOp({ op: 'duplicateFrame', frameId: editor.frames[0].id });
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      fake.reply('plugin:dialog|save', (args) => `/out/${String(args.defaultPath)}`);
      fake.reply('plugin:fs|write_file', { result: null });
    });
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.frames.length)).toBe(768);
    await menuRow(page, /^Export PNG Sequence/);
    const dialog = page.getByRole('dialog', { name: 'Export PNG Sequence / Tag GIF' });
    await dialog.getByRole('group', { name: 'Format' }).getByRole('button', { name: 'GIF' }).click();
    await dialog.getByRole('button', { name: 'Export…' }).click();
    await expect(page.locator('[data-export-progress]')).toBeVisible({ timeout: 60_000 });
    await expect(page.getByText('Exported noise.gif')).toBeVisible({ timeout: 120_000 });
    await expect(page.locator('[data-export-progress]')).toHaveCount(0);
  });
});
