import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { dragCells } from './stageCanvas';
import { hostCalls, startEditor, type TestWindow } from './startEditor';

/*
 * The Edit and Select menus' dialogs by real clicks and keys: Canvas Size, Document Settings,
 * Save Selection and New Brush from Selection, the custom-brush library's PNG files, and the slice
 * panel's exports.
 */

async function menuRow(page: Page, menu: string, row: RegExp) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: menu, exact: true }).click();
  await page.getByRole('menu', { name: menu }).getByRole('menuitem', { name: row }).click();
}

function editorState<T>(page: Page, read: (editor: TestWindow['__uloTest']['editor']) => T): Promise<T> {
  return page.evaluate(`(${read.toString()})(window.__uloTest.editor)`) as Promise<T>;
}

test.describe('canvas size', () => {
  test('40 × 20 at the centre moves the picture by 4 and −6 in one undo step; a cleared field does nothing', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 32, 'doc.newHeight': 32 } });
    await drawPixel(page, 10, 10, '#ff0000');
    await menuRow(page, 'Edit', /^Canvas Size/);
    const dialog = page.getByRole('alertdialog', { name: 'Canvas Size' });
    const width = dialog.getByRole('spinbutton', { name: 'Width' });
    const height = dialog.getByRole('spinbutton', { name: 'Height' });
    await width.fill('');
    await dialog.getByRole('button', { name: 'Apply' }).click();
    await expect(dialog).toBeVisible();
    await width.fill('40');
    await height.fill('20');
    await dialog.getByRole('button', { name: 'Center' }).click();
    await height.press('Enter');
    await expect(dialog).toHaveCount(0);
    expect(await editorState(page, (editor) => editor.canvasSize)).toEqual({ width: 40, height: 20 });
    expect(await editorState(page, (editor) => editor.getPixelColor(14, 4))).toBe('#ff0000');
    await page.keyboard.press('Control+z');
    expect(await editorState(page, (editor) => editor.canvasSize)).toEqual({ width: 32, height: 32 });
    expect(await editorState(page, (editor) => editor.getPixelColor(10, 10))).toBe('#ff0000');
  });

  test('500 is clamped to 200, and the same size only closes', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 32, 'doc.newHeight': 32 } });
    await menuRow(page, 'Edit', /^Canvas Size/);
    const dialog = page.getByRole('alertdialog', { name: 'Canvas Size' });
    await dialog.getByRole('spinbutton', { name: 'Width' }).fill('500');
    await dialog.getByRole('button', { name: 'Apply' }).click();
    expect(await editorState(page, (editor) => editor.canvasSize)).toEqual({ width: 200, height: 32 });
    const revision = await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.revision);
    await menuRow(page, 'Edit', /^Canvas Size/);
    await dialog.getByRole('button', { name: 'Apply' }).click();
    await expect(dialog).toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.editor.revision)).toBe(revision);
  });
});

test.describe('document settings', () => {
  test('the base-grid key without a base size opens them; Apply declares the document and the base grid row comes alive', async ({ page }) => {
    await startEditor(page);
    await page.keyboard.press("Control+'");
    const dialog = page.getByRole('dialog', { name: 'Document Settings' });
    await expect(dialog).toBeVisible();
    await dialog.getByRole('group', { name: 'Perspective' }).getByRole('button', { name: 'Isometric' }).click();
    await expect(dialog.getByText('Isometric documents turn on')).toBeVisible();
    const base = dialog.getByRole('textbox', { name: 'Base size' });
    await base.fill('3');
    await expect(dialog.getByRole('button', { name: 'Apply' })).toBeDisabled();
    await base.fill('1x6');
    await expect(base).toHaveValue('16');
    await dialog.getByRole('group', { name: 'Role' }).getByRole('button', { name: 'Character' }).click();
    await base.press('Enter');
    await expect(dialog).toHaveCount(0);
    expect(await editorState(page, (editor) => editor.docMeta)).toEqual({ perspective: 'iso', baseSize: 16, role: 'character' });

    await menuRow(page, 'Edit', /^Document Settings/);
    await dialog.getByRole('group', { name: 'Perspective' }).getByRole('button', { name: 'Unset' }).click();
    await dialog.getByRole('textbox', { name: 'Base size' }).fill('');
    await dialog.getByRole('button', { name: 'Apply' }).click();
    expect(await editorState(page, (editor) => editor.docMeta)).toEqual({ role: 'character' });
  });
});

test.describe('selections and brushes', () => {
  test('Save Selection keeps the selection and starts renaming it; without one it says so', async ({ page }) => {
    await startEditor(page);
    await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'Select', exact: true }).click();
    await expect(page.getByRole('menuitem', { name: /^Save Selection/ })).toBeDisabled();
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+a');
    await menuRow(page, 'Select', /^Save Selection/);
    const field = page.locator('[data-panel-dock]').getByRole('textbox');
    await expect(field).toHaveValue('selection-1');
    await field.fill('ground');
    await field.press('Enter');
    expect(await editorState(page, (editor) => editor.selections.map((saved) => saved.name))).toEqual(['ground']);
  });

  test('Ctrl+B makes a brush of the selection and chooses the pen; the library exports it and imports a PNG', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await page.keyboard.press('Control+b');
    await expect(page.getByText('Select an area first')).toBeVisible();
    await drawPixel(page, 2, 2, '#00ff00');
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Control+b');
    await expect.poll(() => editorState(page, (editor) => editor.currentTool)).toBe('pen');
    expect(await editorState(page, (editor) => editor.customBrushes.map((brush) => [brush.name, brush.w, brush.h]))).toEqual([['Brush 1', 16, 16]]);

    await page.getByRole('button', { name: /^Custom brush/ }).click();
    const library = page.getByRole('dialog', { name: 'Custom brushes' });
    await page.evaluate(() => {
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      fake.reply('plugin:dialog|save', { result: '/brushes/Brush 1.png' });
      fake.reply('plugin:fs|write_file', { result: null });
    });
    await library.getByRole('button', { name: 'Export PNG' }).click();
    await expect.poll(async () => (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file').length).toBe(1);
    const save = (await hostCalls(page)).find((call) => call.cmd === 'plugin:dialog|save');
    expect(save?.args.defaultPath).toBe('Brush 1.png');

    // A 1 × 1 PNG of #336699 (encoded by the page's own encoder, read back by its decoder).
    await page.evaluate(async () => {
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      const written = fake.calls.find((call) => call.cmd === 'plugin:fs|write_file');
      fake.reply('plugin:dialog|open', { result: '/brushes/Leaf.PNG' });
      fake.reply('plugin:fs|read_file', { result: written?.args.data });
    });
    await page.keyboard.press('Escape');
    await expect(library).toHaveCount(0);
    await page.getByRole('button', { name: /^Custom brush/ }).click();
    await library.getByRole('button', { name: 'Import PNG' }).click();
    await expect.poll(() => editorState(page, (editor) => editor.customBrushes.map((brush) => brush.name))).toEqual(['Brush 1', 'Leaf']);
    expect(await editorState(page, (editor) => editor.customBrushes[1].cells[2 * 16 + 2])).toBe('#00ff00');
  });
});

test.describe('slice exports', () => {
  test('the slice panel exports the marked slices at the chosen scale into a chosen folder, and one slice alone', async ({ page }) => {
    await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
    await drawPixel(page, 1, 1, '#ff0000');
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.addSlice({ x: 0, y: 0, w: 4, h: 3 });
      editor.addSlice({ x: 40, y: 40, w: 2, h: 2 });
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      fake.reply('plugin:dialog|open', { result: '/out' });
      fake.reply('plugin:fs|write_file', { result: null });
      fake.reply('plugin:dialog|save', { result: '/out/one.png' });
    });
    const dock = page.locator('[data-panel-dock]');
    await dock.getByRole('button', { name: 'Export all…' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Export slices' });
    await expect(confirm).toContainText('Writes 1 PNG file(s)');
    await expect(confirm).toContainText('Skipped (off canvas): slice-2');
    await confirm.getByRole('button', { name: '2x' }).click();
    await confirm.getByRole('button', { name: 'Choose folder and export' }).click();
    await expect(page.getByText('Exported 1 slice(s) — skipped (off canvas): slice-2')).toBeVisible();
    const writes = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file');
    expect(writes.map((call) => call.args.path)).toEqual(['/out/slice-1.png']);
    const size = await page.evaluate(async () => {
      const write = (window as unknown as TestWindow).__uloFakeShell.calls.find((call) => call.cmd === 'plugin:fs|write_file');
      const image = await createImageBitmap(new Blob([write?.args.data as Uint8Array<ArrayBuffer>], { type: 'image/png' }));
      return [image.width, image.height];
    });
    expect(size).toEqual([8, 6]);

    await dock.locator('[data-slice-row]').first().getByRole('button', { name: 'Export this slice…' }).click();
    await expect(page.getByText('Exported 1 slice(s)', { exact: true })).toBeVisible();
    const saves = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:dialog|save');
    expect(saves.map((call) => call.args.defaultPath)).toEqual(['slice-1.png']);
  });

  test('a name collision offers only Cancel', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      editor.updateSlice(editor.addSlice({ x: 0, y: 0, w: 2, h: 2 }) ?? '', { name: 'a/b' });
      editor.updateSlice(editor.addSlice({ x: 2, y: 0, w: 2, h: 2 }) ?? '', { name: 'a:b' });
    });
    await page.locator('[data-panel-dock]').getByRole('button', { name: 'Export all…' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Export slices' });
    await expect(confirm).toContainText('Aborted: two slice names collide');
    await expect(confirm.getByRole('button', { name: 'Choose folder and export' })).toHaveCount(0);
    await confirm.getByRole('button', { name: 'Cancel' }).click();
    await expect(confirm).toHaveCount(0);
  });

  test('a slice drawn on the stage, or made from the selection, is named in the slice panel right away', async ({ page }) => {
    await startEditor(page);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.setCurrentTool('slice'));
    await dragCells(page, [2, 2], [9, 7], 16);
    const field = page.locator('[data-panel-dock]').getByRole('textbox', { name: 'Slice name' });
    await expect(field).toBeFocused();
    await field.fill('door');
    await field.press('Enter');
    await page.keyboard.press('Control+a');
    await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'Edit', exact: true }).click();
    await page.getByRole('menuitem', { name: 'Create slice from selection' }).click();
    await expect(field).toBeFocused();
    await field.press('Enter');
    expect(await editorState(page, (editor) => editor.slices.map((slice) => slice.name))).toEqual(['door', 'slice-2']);
  });
});
