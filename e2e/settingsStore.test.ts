import { expect, test, type Page } from '@playwright/test';
import {
  emitHostEvent,
  hostCalls,
  settingsFolder,
  settingsPath,
  settingsWrites,
  startEditor,
  type TestWindow,
} from './startEditor';

/** The settings the page holds, extras as a plain record. */
function heldSettings(page: Page) {
  return page.evaluate(() => {
    const { values, extras } = (window as unknown as TestWindow).__uloTest.settings.getSnapshot()!;
    return { values, extras: Object.fromEntries(extras) };
  });
}

function setSetting(page: Page, key: string, value: unknown) {
  return page.evaluate(([k, v]) => (window as unknown as TestWindow).__uloTest.settings.setSetting(k as never, v as never), [
    key,
    value,
  ] as const);
}

test.describe('settings in the application', () => {
  test('two changes 200 ms apart are written once, 500 ms after the second, to the settings file', async ({ page }) => {
    const { errors } = await startEditor(page, { clock: true });
    await setSetting(page, 'grid.minZoom', 4);
    await page.clock.runFor(200);
    await setSetting(page, 'tile.dim', 50);
    await page.clock.runFor(499);
    expect(await settingsWrites(page)).toEqual([]);
    await page.clock.runFor(1);
    const writes = await settingsWrites(page);
    expect(writes).toHaveLength(1);
    expect(JSON.parse(writes[0])).toMatchObject({ 'grid.minZoom': 4, 'tile.dim': 50 });

    const fileCalls = (await hostCalls(page)).filter((call) => call.cmd.startsWith('plugin:fs|'));
    expect(fileCalls.map((call) => [call.cmd, call.args.path])).toEqual([
      ['plugin:fs|read_text_file', settingsPath],
      ['plugin:fs|mkdir', settingsFolder],
      ['plugin:fs|write_text_file', settingsPath],
    ]);
    expect(await page.evaluate(() => localStorage.length)).toBe(0);
    expect(errors).toEqual([]);
  });

  test('stored values are repaired, auto colours collapsed and unknown keys kept', async ({ page }) => {
    await startEditor(page, {
      clock: true,
      settings: { 'grid.minZoom': 0, 'grid.color': '#14141A24', 'keymap.tool.pen': 'P' },
    });
    const held = await heldSettings(page);
    expect(held.values['grid.minZoom']).toBe(1);
    expect(held.values['grid.color']).toBe('auto');
    expect(held.extras).toEqual({ 'keymap.tool.pen': 'P' });
    expect(await settingsWrites(page)).toEqual([]);

    await setSetting(page, 'tile.seam', true);
    await page.clock.runFor(500);
    const written = JSON.parse((await settingsWrites(page))[0]);
    expect(written).toMatchObject({ 'grid.minZoom': 1, 'grid.color': 'auto', 'keymap.tool.pen': 'P', 'tile.seam': true });
    expect(Object.keys(written)).toHaveLength(51);
  });

  test('a settings file holding an array starts with every default and is replaced by the first change', async ({
    page,
  }) => {
    await startEditor(page, { clock: true, settings: '[1,2]' });
    expect((await heldSettings(page)).values['doc.newWidth']).toBe(32);
    await setSetting(page, 'doc.newWidth', 64);
    await page.clock.runFor(500);
    const written = JSON.parse((await settingsWrites(page))[0]);
    expect(written['doc.newWidth']).toBe(64);
    expect(Object.keys(written)).toHaveLength(50);
  });

  test('a picker mode left by an older version is written into the settings at once', async ({ page }) => {
    await startEditor(page, { settings: { 'tile.dim': 40 }, localStorage: { 'belum.pickerMode': 'hsv' } });
    await expect.poll(() => settingsWrites(page)).toHaveLength(1);
    expect(JSON.parse((await settingsWrites(page))[0])).toMatchObject({ 'picker.mode': 'hsv', 'tile.dim': 40 });
    expect(await page.evaluate(() => localStorage.getItem('belum.pickerMode'))).toBeNull();
  });

  test('closing the window writes a change still waiting, then lets the window go', async ({ page }) => {
    await startEditor(page, { clock: true });
    await setSetting(page, 'tile.rings', 2);
    await emitHostEvent(page, 'ulo://close-requested');
    await expect.poll(async () => (await hostCalls(page)).at(-1)?.cmd).toBe('plugin:window|destroy');
    const writes = await settingsWrites(page);
    expect(writes).toHaveLength(1);
    expect(JSON.parse(writes[0])['tile.rings']).toBe(2);
    await page.clock.runFor(1000);
    expect(await settingsWrites(page)).toHaveLength(1);
  });

  test('a failed save is logged and tried again with the next change', async ({ page }) => {
    const { errors } = await startEditor(page, {
      clock: true,
      replies: { 'plugin:fs|write_text_file': { error: 'No space left on device (os error 28)' } },
    });
    await setSetting(page, 'tile.dim', 30);
    await page.clock.runFor(500);
    await expect.poll(() => errors).toEqual(['Failed to save settings: No space left on device (os error 28)']);
    expect((await heldSettings(page)).values['tile.dim']).toBe(30);

    await page.evaluate(() =>
      (window as unknown as TestWindow).__uloFakeShell.reply('plugin:fs|write_text_file', { result: null }),
    );
    await setSetting(page, 'tile.rings', 2);
    await page.clock.runFor(500);
    await expect.poll(() => settingsWrites(page)).toHaveLength(2);
    expect(JSON.parse((await settingsWrites(page))[1])).toMatchObject({ 'tile.dim': 30, 'tile.rings': 2 });
  });
});

test.describe('settings in a plain browser', () => {
  test('live in local storage and survive a reload that comes before the quiet period ends', async ({ page }) => {
    // The clock stands still: only leaving the page can write the change.
    const { errors } = await startEditor(page, { shell: 'browser', clock: true, settings: { 'tile.dim': 70 } });
    expect((await heldSettings(page)).values['tile.dim']).toBe(70);
    await setSetting(page, 'tile.rings', 2);
    await page.reload();
    await page.locator('[data-editor-root]').waitFor();
    expect((await heldSettings(page)).values).toMatchObject({ 'tile.dim': 70, 'tile.rings': 2 });
    const stored = await page.evaluate(() => localStorage.getItem('uloeditor.settings'));
    expect(stored!.endsWith('\n}\n')).toBe(true);
    expect(errors).toEqual([]);
  });
});
