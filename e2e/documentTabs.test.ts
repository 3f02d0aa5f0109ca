import { expect, test, type Page } from '@playwright/test';
import { drawPixel, setPixelSize, shownPixel } from './editorThroughHook';
import { emitHostEvent, startEditor, type TestWindow } from './startEditor';

const tabStrip = (page: Page) => page.getByRole('tablist', { name: 'Document tabs' });
const tab = (page: Page, title: string) => tabStrip(page).getByRole('tab', { name: title });
const tabTitles = (page: Page) => tabStrip(page).getByRole('tab').allTextContents();
const zoomShown = (page: Page) => page.locator('footer').getByText(/^\d+%$/);
const closeQuestion = (page: Page) => page.getByRole('alertdialog');

/** The active tab's selection, as pixel keys. */
const selectedPixels = (page: Page) =>
  page.evaluate(() => [...((window as unknown as TestWindow).__uloTest.editor.captureDocView().selection ?? [])]);

test('the new-tab button opens "untitled-2" at the default zoom; tab 1’s pixels, selection and zoom come back when it is selected again', async ({ page }) => {
  const { errors } = await startEditor(page);
  expect(await drawPixel(page, 3, 4, '#ff0000')).toBe(true);
  await setPixelSize(page, 8);
  // Until the selection tools arrive, the selection is set the way a saved view hands it back.
  await page.evaluate(() => {
    const { editor } = (window as unknown as TestWindow).__uloTest;
    editor.attachEditor(editor.editor, { ...editor.captureDocView(), selection: new Set(['3,4', '4,4']) });
  });
  await expect(zoomShown(page)).toHaveText('800%');

  await page.getByRole('button', { name: 'New Tab', exact: true }).click();
  await expect(tab(page, 'untitled-2')).toHaveAttribute('aria-selected', 'true');
  await expect(tab(page, 'untitled-1')).toHaveAttribute('aria-selected', 'false');
  await expect(zoomShown(page)).toHaveText('1600%');
  expect(await shownPixel(page, 3, 4)).toEqual([0, 0, 0, 0]);
  expect(await selectedPixels(page)).toEqual([]);

  await tab(page, 'untitled-1').click();
  await expect(tab(page, 'untitled-1')).toHaveAttribute('aria-selected', 'true');
  await expect(zoomShown(page)).toHaveText('800%');
  expect(await shownPixel(page, 3, 4)).toEqual([255, 0, 0, 255]);
  expect(await selectedPixels(page)).toEqual(['3,4', '4,4']);
  expect(errors).toEqual([]);
});

test('an edit shows the dirty dot; closing asks with Cancel focused, Escape keeps the tab, "Don’t Save" on the only tab leaves a new untitled tab', async ({ page }) => {
  await startEditor(page);
  const first = tab(page, 'untitled-1');
  await expect(first.getByRole('img', { name: 'Unsaved changes' })).toHaveCount(0);
  await drawPixel(page, 0, 0, '#00ff00');
  await expect(first.getByRole('img', { name: 'Unsaved changes' })).toBeVisible();

  await first.getByRole('button', { name: 'Close untitled-1' }).click();
  const question = closeQuestion(page);
  await expect(question).toHaveAccessibleName('"untitled-1" has unsaved changes');
  await expect(question.getByRole('button', { name: 'Cancel' })).toBeFocused();
  await expect(question.getByRole('button')).toHaveText(['Cancel', 'Don\'t Save', 'Save']);
  await expect(page.locator('[data-editor-root]')).toHaveAttribute('data-modal-open', 'true');

  await page.keyboard.press('Escape');
  await expect(question).toHaveCount(0);
  expect(await tabTitles(page)).toEqual(['untitled-1']);
  await expect(page.locator('[data-editor-root]')).toHaveAttribute('data-modal-open', 'false');

  await first.getByRole('button', { name: 'Close untitled-1' }).click();
  await closeQuestion(page).getByRole('button', { name: 'Don\'t Save' }).click();
  await expect(closeQuestion(page)).toHaveCount(0);
  expect(await tabTitles(page)).toEqual(['untitled-2']);
  await expect(tab(page, 'untitled-2')).toHaveAttribute('aria-selected', 'true');
  expect(await shownPixel(page, 0, 0)).toEqual([0, 0, 0, 0]);
});

test('a key pressed the moment the quit question appears goes to the question, never to the window behind it', async ({ page }) => {
  await startEditor(page);
  await drawPixel(page, 0, 0, '#00ff00');
  const root = page.locator('[data-editor-root]');
  await expect(root).toHaveAttribute('data-focus', 'false');
  // Tab (the window's key for focus mode) is pressed as soon as the question is in the page, which
  // the host's request to close the window brings.
  await page.evaluate(() => {
    const observer = new MutationObserver(() => {
      if (!document.querySelector('[role=alertdialog]')) return;
      observer.disconnect();
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Tab', code: 'Tab', bubbles: true, cancelable: true }));
    });
    observer.observe(document.body, { childList: true, subtree: true });
  });
  await emitHostEvent(page, 'ulo://close-requested');
  await expect(page.getByRole('alertdialog', { name: 'Unsaved changes', exact: true })).toBeVisible();
  await expect(root).toHaveAttribute('data-modal-open', 'true');
  await expect(root).toHaveAttribute('data-focus', 'false');
});

test('"Close Others" with the middle tab dirty asks about that one only; Cancel keeps it and the rest', async ({ page }) => {
  await startEditor(page);
  const newTab = page.getByRole('button', { name: 'New Tab', exact: true });
  await newTab.click();
  await drawPixel(page, 1, 1, '#0000ff');
  await newTab.click();
  await newTab.click();
  expect(await tabTitles(page)).toEqual(['untitled-1', 'untitled-2', 'untitled-3', 'untitled-4']);

  // Closing the others of the last tab: untitled-1 goes at once, untitled-2 asks.
  await tab(page, 'untitled-4').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Close Others' }).click();
  await expect(closeQuestion(page)).toHaveAccessibleName('"untitled-2" has unsaved changes');
  expect(await tabTitles(page)).toEqual(['untitled-2', 'untitled-3', 'untitled-4']);
  await closeQuestion(page).getByRole('button', { name: 'Cancel' }).click();
  await expect(closeQuestion(page)).toHaveCount(0);
  expect(await tabTitles(page)).toEqual(['untitled-2', 'untitled-3', 'untitled-4']);

  // Asked again, "Don't Save" closes it and the queue goes on to untitled-3.
  await tab(page, 'untitled-4').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Close Others' }).click();
  await closeQuestion(page).getByRole('button', { name: 'Don\'t Save' }).click();
  expect(await tabTitles(page)).toEqual(['untitled-4']);
});

test('a tab’s menu closes to the right, renames an untitled tab in place and offers only what applies', async ({ page }) => {
  await startEditor(page);
  const newTab = page.getByRole('button', { name: 'New Tab', exact: true });
  await newTab.click();
  await newTab.click();

  await tab(page, 'untitled-3').click({ button: 'right' });
  await expect(page.getByRole('menuitem', { name: 'Close Tabs to the Right' })).toBeDisabled();
  await expect(page.getByRole('menuitem', { name: 'Close Others' })).toBeEnabled();
  await page.keyboard.press('Escape');
  await expect(page.getByRole('menu')).toHaveCount(0);

  await tab(page, 'untitled-1').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Close Tabs to the Right' }).click();
  expect(await tabTitles(page)).toEqual(['untitled-1']);
  await expect(tab(page, 'untitled-1')).toHaveAttribute('aria-selected', 'true');

  await tab(page, 'untitled-1').click({ button: 'right' });
  await expect(page.getByRole('menuitem', { name: 'Close Others' })).toBeDisabled();
  await page.getByRole('menuitem', { name: 'Rename' }).click();
  const field = page.getByRole('textbox', { name: 'Tab name' });
  await expect(field).toBeFocused();
  await expect(field).toHaveValue('untitled-1');
  expect(await field.evaluate((input: HTMLInputElement) => [input.selectionStart, input.selectionEnd])).toEqual([0, 10]);
  await page.keyboard.type('   ');
  await page.keyboard.press('Enter');
  expect(await tabTitles(page)).toEqual(['untitled-1']);

  await tab(page, 'untitled-1').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Rename' }).click();
  await page.keyboard.type('  walk cycle ');
  await page.keyboard.press('Enter');
  expect(await tabTitles(page)).toEqual(['walk cycle']);

  await tab(page, 'walk cycle').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Rename' }).click();
  await page.keyboard.type('run');
  await page.keyboard.press('Escape');
  expect(await tabTitles(page)).toEqual(['walk cycle']);
});

test('a middle click closes a tab without selecting it; the cross closes without selecting', async ({ page }) => {
  await startEditor(page);
  const newTab = page.getByRole('button', { name: 'New Tab', exact: true });
  await newTab.click();
  await newTab.click();
  await tab(page, 'untitled-1').click({ button: 'middle' });
  expect(await tabTitles(page)).toEqual(['untitled-2', 'untitled-3']);
  await expect(tab(page, 'untitled-3')).toHaveAttribute('aria-selected', 'true');
  await tab(page, 'untitled-2').getByRole('button', { name: 'Close untitled-2' }).click();
  expect(await tabTitles(page)).toEqual(['untitled-3']);
});

test('a tab dragged down floats as a preview beside the tab in front; its title bar double-clicked shows the tab', async ({ page }) => {
  await startEditor(page);
  await page.getByRole('button', { name: 'New Tab', exact: true }).click();
  const box = (await tab(page, 'untitled-1').boundingBox())!;
  await page.mouse.move(box.x + 20, box.y + 10);
  await page.mouse.down();
  await page.mouse.move(box.x + 20, box.y + 60, { steps: 5 });
  await page.mouse.up();
  const preview = page.getByRole('dialog', { name: 'Float window for untitled-1' });
  // Another tab's preview shows on every tab, so it stays in view beside the one being drawn.
  await expect(preview).toBeVisible();
  await expect(tab(page, 'untitled-2')).toHaveAttribute('aria-selected', 'true');
  await preview.locator('[title^="Drag to move"]').dblclick();
  await expect(tab(page, 'untitled-1')).toHaveAttribute('aria-selected', 'true');
  await expect(preview).toBeVisible();
});
