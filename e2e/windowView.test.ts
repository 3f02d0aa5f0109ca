import { expect, test } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { emitHostEvent, startEditor, type TestWindow } from './startEditor';

/*
 * What the window keeps per tab and shows around the stage: folded tags travel with their tab,
 * files dragged over the window show a drop frame, and a press outside the stage commits a free
 * transform but leaves a puppet or mesh session open.
 */

test('a tag folded in one tab stays folded there and is not folded in another tab', async ({ page }) => {
  await startEditor(page);
  const tagId = await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    for (let i = 0; i < 3; i++) editor.addFrame(100);
    const ids = editor.frames.map((frame) => frame.id);
    return editor.addTag(ids[1], ids[2])!;
  });
  await page.locator(`[data-tag-band="${tagId}"]`).click({ button: 'right' });
  await page.getByRole('menuitem', { name: /^Collapse/ }).click();
  const folded = page.locator('[data-collapsed-head]');
  await expect(folded).toHaveCount(1);

  await page.keyboard.press('Control+t');
  await expect(page.getByRole('tablist', { name: 'Document tabs' }).getByRole('tab')).toHaveCount(2);
  await expect(folded).toHaveCount(0);
  await page.getByRole('tablist', { name: 'Document tabs' }).getByRole('tab', { name: /^untitled-1/ }).click();
  await expect(folded).toHaveCount(1);
});

test('files dragged over the window frame the stage until they leave', async ({ page }) => {
  await startEditor(page);
  const stage = page.locator('[data-slot="stage"]');
  const frame = () => stage.evaluate((element) => getComputedStyle(element, '::after').borderTopStyle);
  expect(await frame()).not.toBe('dashed');
  await emitHostEvent(page, 'ulo://drag-drop', { type: 'over', paths: ['/art/hero.png'], position: { x: 400, y: 300 } });
  await expect(stage).toHaveAttribute('data-file-dragging', 'true');
  expect(await frame()).toBe('dashed');
  await emitHostEvent(page, 'ulo://drag-drop', { type: 'leave' });
  await expect(stage).not.toHaveAttribute('data-file-dragging');
});

test('a press outside the stage commits a free transform, but a puppet session stays open for its Apply', async ({ page }) => {
  await startEditor(page, { settings: { 'doc.newWidth': 16, 'doc.newHeight': 16 } });
  expect(await drawPixel(page, 4, 4, '#ff0000')).toBe(true);
  const outside = page.locator('[data-slot="timeline"]');
  const kind = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.transformKind);

  await page.locator('[data-slot="toolbox"]').getByRole('button', { name: /^Puppet/ }).click();
  expect(await kind()).toBe('puppet');
  await outside.click({ position: { x: 300, y: 60 } });
  expect(await kind()).toBe('puppet');
  await page.locator('[data-session-bar=transform]').getByRole('button', { name: 'Cancel' }).click();

  await page.keyboard.press('Control+Shift+T');
  expect(await kind()).toBe('freeTransform');
  await outside.click({ position: { x: 300, y: 60 } });
  await expect.poll(kind).toBeNull();
});
