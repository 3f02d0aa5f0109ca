import { expect, test, type Page } from '@playwright/test';
import { setActiveLayerVisible, startStroke } from './editorThroughHook';
import { startEditor } from './startEditor';

const message = (page: Page) => page.locator('footer [role=status]');

test('a second notice 3 s after the first replaces it and stays until 8 s; the same text counts as new', async ({ page }) => {
  await startEditor(page, { clock: true });
  const stage = page.locator('[data-slot=stage]');
  await expect(message(page)).toHaveCount(0);

  await setActiveLayerVisible(page, false);
  // With no notice the status bar says why the active layer cannot be drawn on.
  await expect(message(page)).toHaveText('This layer is hidden — click the eye to show it');

  await startStroke(page);
  await expect(message(page)).toHaveText('Cannot edit a hidden layer — click the eye to show it');
  await expect(stage).toHaveAttribute('data-whiff-nonce', '1');
  await page.clock.runFor(3_000);
  await startStroke(page);
  await expect(stage).toHaveAttribute('data-whiff-nonce', '2');

  await page.clock.runFor(4_900);
  await expect(message(page)).toHaveText('Cannot edit a hidden layer — click the eye to show it');
  await page.clock.runFor(200);
  await expect(message(page)).toHaveText('This layer is hidden — click the eye to show it');

  await setActiveLayerVisible(page, true);
  await expect(message(page)).toHaveCount(0);
});
