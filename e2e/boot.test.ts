import { expect, test } from '@playwright/test';
import { hostCalls, settingsWrites, startEditor } from './startEditor';

test('a batch start hands the run over to the batch runner and mounts nothing', async ({ page }) => {
  const batchArgs = {
    files: ['/art/hero.ulo'], recipes: [], kind: null, tag: null, split: null, scale: null,
    template: null, dir: null, json: false, out: null, list: true,
  };
  await startEditor(page, {
    mounted: false,
    replies: {
      batch_args: { result: batchArgs },
      agent_read_ulo: { error: 'No such file or directory (os error 2)' },
      batch_finish: { result: null },
    },
  });
  await expect
    .poll(async () => (await hostCalls(page)).map((call) => call.cmd))
    .toEqual(['batch_args', 'agent_read_ulo', 'batch_finish']);
  expect((await hostCalls(page))[2].args).toEqual({ code: 1, out: '', err: 'No such file or directory (os error 2)' });
  await expect(page.locator('#root')).toBeEmpty();
});

test('the settings style the page’s root element and follow their changes', async ({ page }) => {
  await startEditor(page, {
    clock: true,
    settings: { 'appearance.theme': 'dark', 'ui.textScale': '125', 'checker.size': 6, 'checker.color1': '#102030' },
  });
  const root = page.locator('html');
  await expect(root).toHaveAttribute('data-theme', 'dark');
  await expect(root).not.toHaveAttribute('data-stage-clear');
  const variables = () =>
    page.evaluate(() =>
      ['--ui-text-scale', '--checker-tile', '--checker-sq', '--checker-base'].map((name) =>
        document.documentElement.style.getPropertyValue(name),
      ),
    );
  expect(await variables()).toEqual(['1.25', '12px', '#102030', '#ffffff']);

  await page.evaluate(() => {
    const { settings } = (window as unknown as import('./startEditor').TestWindow).__uloTest;
    settings.setSetting('appearance.theme', 'system');
    settings.setSetting('stage.transparent', true);
    settings.setSetting('checker.color2', '#000000');
  });
  await expect(root).not.toHaveAttribute('data-theme');
  await expect(root).toHaveAttribute('data-stage-clear', 'true');
  expect((await variables())[3]).toBe('#000000');
  expect(await settingsWrites(page)).toEqual([]);
});

test.describe('in a Japanese web view', () => {
  test.use({ locale: 'ja-JP' });

  test('the language "system" speaks Japanese', async ({ page }) => {
    await startEditor(page);
    await expect(page.getByRole('tablist', { name: '文書タブ' })).toBeAttached();
  });

  test('the language "en" speaks English', async ({ page }) => {
    await startEditor(page, { settings: { 'ui.language': 'en' } });
    await expect(page.getByRole('tablist', { name: 'Document tabs' })).toBeAttached();
  });
});

test.describe('in a British web view', () => {
  test.use({ locale: 'en-GB' });

  test('the language "system" speaks English, "ja" Japanese', async ({ page }) => {
    await startEditor(page);
    await expect(page.getByRole('tablist', { name: 'Document tabs' })).toBeAttached();
    await page.evaluate(() =>
      (window as unknown as import('./startEditor').TestWindow).__uloTest.settings.setSetting('ui.language', 'ja'),
    );
    await expect(page.getByRole('tablist', { name: '文書タブ' })).toBeAttached();
  });
});
