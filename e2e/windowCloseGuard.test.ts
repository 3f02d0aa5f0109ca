import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { emitHostEvent, hostCalls, startEditor } from './startEditor';

const destroyCalls = async (page: Page) => (await hostCalls(page)).filter((call) => call.cmd === 'plugin:window|destroy');

test('a close request with a dirty tab lists it under "Unsaved changes"; "Discard and Quit" destroys the window', async ({ page }) => {
  await startEditor(page);
  await page.getByRole('button', { name: 'New Tab', exact: true }).click();
  await page.getByRole('button', { name: 'New Tab', exact: true }).click();
  await page.getByRole('tab', { name: 'untitled-2' }).click();
  await drawPixel(page, 0, 0, '#123456');

  await emitHostEvent(page, 'ulo://close-requested');
  const question = page.getByRole('alertdialog', { name: 'Unsaved changes', exact: true });
  await expect(question).toContainText('These tabs have unsaved changes. Quitting now will lose them:');
  await expect(question.getByRole('listitem')).toHaveText(['untitled-2']);
  await expect(question.getByRole('button', { name: 'Cancel' })).toBeFocused();
  expect(await destroyCalls(page)).toEqual([]);

  await question.getByRole('button', { name: 'Cancel' }).click();
  await expect(question).toHaveCount(0);
  expect(await destroyCalls(page)).toEqual([]);

  await emitHostEvent(page, 'ulo://close-requested');
  await question.getByRole('button', { name: 'Discard and Quit' }).click();
  await expect.poll(() => destroyCalls(page)).toHaveLength(1);
  await expect(question).toHaveCount(0);
});

test('a close request with only clean tabs destroys the window at once', async ({ page }) => {
  await startEditor(page);
  await page.getByRole('button', { name: 'New Tab', exact: true }).click();
  await emitHostEvent(page, 'ulo://close-requested');
  await expect.poll(() => destroyCalls(page)).toHaveLength(1);
  await expect(page.getByRole('alertdialog')).toHaveCount(0);
});
