import { expect, test, type Page } from '@playwright/test';
import { createDocument } from '../ui/core/document/createDocument';
import { toDocumentFile } from '../ui/core/document/toDocumentFile';
import { drawPixel } from './editorThroughHook';
import { emitHostEvent, hostCalls, startEditor, type TestWindow } from './startEditor';

const tabStrip = (page: Page) => page.getByRole('tablist', { name: 'Document tabs' });
const tab = (page: Page, title: string) => tabStrip(page).getByRole('tab', { name: title });
const tabTitles = (page: Page) => tabStrip(page).getByRole('tab').allTextContents();
const notice = (page: Page) => page.locator('footer [role=status]');
const dirtyDot = (page: Page, title: string) => tab(page, title).getByRole('img', { name: 'Unsaved changes' });

/** The active document's file text, as a save writes it. */
const documentText = (page: Page) =>
  page.evaluate(() => JSON.stringify((window as unknown as TestWindow).__uloTest.editor.serialize(), null, 2));

const documentFileText = (width: number) => JSON.stringify(toDocumentFile(createDocument(width, 2)), null, 2);

test.describe('in a plain browser', () => {
  test('Ctrl+S on "untitled-1" downloads "untitled-1.ulo" holding the document file; the tab takes the name and is clean', async ({ page }) => {
    const { errors } = await startEditor(page, { shell: 'browser' });
    expect(await drawPixel(page, 1, 1, '#ff0000')).toBe(true);
    // A second layer drawn in too: the file holds several images, whose text the save makes one after another.
    const images = await page.evaluate(() => {
      const { editor } = (window as unknown as TestWindow).__uloTest;
      const first = editor.activeLayerId;
      editor.runOp({ op: 'addLayer' });
      const second = editor.editor.doc.layers.find((layer) => layer.id !== first)!.id;
      editor.runOp({ op: 'drawPixels', layerId: second, pixels: [{ x: 2, y: 1, color: '#00ff00' }] });
      return (editor.serialize() as { images: unknown[] }).images.length;
    });
    expect(images).toBe(2);
    await expect(dirtyDot(page, 'untitled-1')).toBeVisible();
    const expected = await documentText(page);

    const download = page.waitForEvent('download');
    await page.keyboard.press('Control+s');
    const file = await download;
    expect(file.suggestedFilename()).toBe('untitled-1.ulo');
    const stream = await file.createReadStream();
    const chunks: Buffer[] = [];
    for await (const chunk of stream) chunks.push(chunk as Buffer);
    expect(Buffer.concat(chunks).toString('utf8')).toBe(expected);

    await expect(tab(page, 'untitled-1.ulo')).toHaveAttribute('aria-selected', 'true');
    await expect(dirtyDot(page, 'untitled-1.ulo')).toHaveCount(0);
    expect(errors).toEqual([]);
  });

  test('opening a file that is not JSON shows "Could not load the file (invalid format)"; a good one opens as a tab', async ({ page }) => {
    await startEditor(page, { shell: 'browser' });
    const open = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.fileFlows.open());

    let chooser = page.waitForEvent('filechooser');
    const broken = open();
    await (await chooser).setFiles({ name: 'broken.ulo', mimeType: 'application/json', buffer: Buffer.from('{"version": 6,') });
    await broken;
    await expect(notice(page)).toHaveText('Could not load the file (invalid format)');
    expect(await tabTitles(page)).toEqual(['untitled-1']);

    chooser = page.waitForEvent('filechooser');
    const good = open();
    await (await chooser).setFiles({ name: 'hero.ulo', mimeType: 'application/json', buffer: Buffer.from(documentFileText(3)) });
    await good;
    await expect(tab(page, 'hero.ulo')).toHaveAttribute('aria-selected', 'true');
    // It took the place of the untitled document nobody had touched.
    expect(await tabTitles(page)).toEqual(['hero.ulo']);
    expect(await page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.canvasSize)).toEqual({ width: 3, height: 2 });
  });
});

test.describe('inside the application', () => {
  test('three dropped documents with the middle one broken open two tabs and give one notice', async ({ page }) => {
    await startEditor(page, {
      files: { '/art/a.ulo': documentFileText(3), '/art/b.ulo': '{"width": ', '/art/c.ULO': documentFileText(5) },
    });
    await emitHostEvent(page, 'ulo://drag-drop', { type: 'over', paths: [], position: { x: 5, y: 5 } });
    await expect(page.locator('[data-editor-root]')).toHaveAttribute('data-dragging', 'true');
    await emitHostEvent(page, 'ulo://drag-drop', {
      type: 'drop',
      paths: ['/art/a.ulo', '/art/b.ulo', '/art/notes.txt', '/art/c.ULO'],
      position: { x: 5, y: 5 },
    });
    await expect(tab(page, 'c.ULO')).toHaveAttribute('aria-selected', 'true');
    expect(await tabTitles(page)).toEqual(['a.ulo', 'c.ULO']);
    await expect(notice(page)).toHaveText('Could not load the file (invalid format)');
    await expect(page.locator('[data-editor-root]')).toHaveAttribute('data-dragging', 'false');
    const reads = (await hostCalls(page)).filter((call) => call.cmd === 'read_dropped_file').map((call) => call.args.path);
    expect(reads).toEqual(['/art/a.ulo', '/art/b.ulo', '/art/c.ULO']);
  });

  test('documents waiting at start and handed over later open as tabs, and save back to where they came from', async ({ page }) => {
    const { errors } = await startEditor(page, {
      replies: { take_pending_open_files: { result: ['/art/first.ulo'] } },
      files: { '/art/first.ulo': documentFileText(3), '/art/second.ulo': documentFileText(4) },
    });
    await expect(tab(page, 'first.ulo')).toHaveAttribute('aria-selected', 'true');
    // A path that is open already shows its tab again.
    await emitHostEvent(page, 'ulo://open-files', ['/art/second.ulo', '/art/first.ulo']);
    await expect(tabStrip(page).getByRole('tab')).toHaveText(['first.ulo', 'second.ulo']);
    await expect(tab(page, 'first.ulo')).toHaveAttribute('aria-selected', 'true');

    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:fs|write_file', { result: null }));
    await drawPixel(page, 0, 0, '#00ff00');
    const expected = await documentText(page);
    await page.keyboard.press('Control+s');
    await expect(dirtyDot(page, 'first.ulo')).toHaveCount(0);
    const writes = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file');
    // The file is written in pieces: the first replaces it, the rest are added to it.
    expect(new Set(writes.map((call) => call.args.path))).toEqual(new Set(['/art/first.ulo']));
    expect(writes.map((call) => call.args.append ?? false)).toEqual([false, ...writes.slice(1).map(() => true)]);
    const written = Buffer.concat(writes.map((call) => Buffer.from(Object.values(call.args.data as Record<string, number>))));
    expect(written.toString('utf8')).toBe(expected);
    expect((await hostCalls(page)).some((call) => call.cmd === 'plugin:dialog|save')).toBe(false);
    expect(errors).toEqual([]);
  });

  test('a failed save shows a notice and keeps the dot; a closed save dialog says nothing', async ({ page }) => {
    const { errors } = await startEditor(page, { replies: { 'plugin:dialog|save': { result: null } } });
    await drawPixel(page, 0, 0, '#00ff00');
    await page.keyboard.press('Control+s');
    await expect.poll(async () => (await hostCalls(page)).filter((call) => call.cmd === 'plugin:dialog|save').length).toBe(1);
    await expect(notice(page)).toHaveCount(0);
    await expect(dirtyDot(page, 'untitled-1')).toBeVisible();

    await page.evaluate(() => {
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      fake.reply('plugin:dialog|save', { result: '/locked/untitled-1.ulo' });
      fake.reply('plugin:fs|write_file', { error: 'Permission denied (os error 13)' });
    });
    await page.keyboard.press('Control+s');
    await expect(notice(page)).toHaveText('Permission denied (os error 13)');
    await expect(dirtyDot(page, 'untitled-1')).toBeVisible();
    expect(await tabTitles(page)).toEqual(['untitled-1']);
    expect(errors).toEqual(['Failed to save file: Permission denied (os error 13)']);
  });
});

test('"Save" in the close question saves the tab through the dialog and then closes it; a failed save keeps it open', async ({ page }) => {
  await startEditor(page, {
    replies: { 'plugin:dialog|save': { result: '/art/keep.ulo' }, 'plugin:fs|write_file': { error: 'Read-only file system (os error 30)' } },
  });
  await drawPixel(page, 0, 0, '#00ff00');
  const question = page.getByRole('alertdialog');
  await tab(page, 'untitled-1').getByRole('button', { name: 'Close untitled-1' }).click();
  await question.getByRole('button', { name: 'Save', exact: true }).click();
  await expect(notice(page)).toHaveText('Read-only file system (os error 30)');
  await expect(question).toHaveCount(0);
  expect(await tabTitles(page)).toEqual(['untitled-1']);
  await expect(dirtyDot(page, 'untitled-1')).toBeVisible();

  await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:fs|write_file', { result: null }));
  await tab(page, 'untitled-1').getByRole('button', { name: 'Close untitled-1' }).click();
  await question.getByRole('button', { name: 'Save', exact: true }).click();
  await expect(tabStrip(page).getByRole('tab')).toHaveText(['untitled-2']);
  const saved = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_file').map((call) => call.args.path);
  expect(new Set(saved)).toEqual(new Set(['/art/keep.ulo']));
});
