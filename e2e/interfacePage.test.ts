import { expect, test } from '@playwright/test';

test('the bundle loads in a plain browser and mounts the editor without errors', async ({ page }) => {
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto('/');
  await expect(page).toHaveTitle('Ulo Editor');
  await expect(page.locator('#root [data-editor-root]')).toBeAttached();
  await expect(page.getByRole('tablist', { name: 'Document tabs' })).toBeAttached();
  // Outside the application no host entry point is installed.
  expect(await page.evaluate(() => typeof (window as { __uloShellEmit?: unknown }).__uloShellEmit)).toBe('undefined');
  expect(errors).toEqual([]);
});
