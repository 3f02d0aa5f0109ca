import { expect, test, type Page } from '@playwright/test';
import { drawPixel } from './editorThroughHook';
import { hostCalls, startEditor, type HostReply, type TestWindow } from './startEditor';

/*
 * The settings dialog by real clicks and keys: its rows write the settings at once, the keymap
 * editor captures keys, names conflicts and applies presets, and the AI Agent pane shows the tool
 * server's real address. The about box, its licence list and the update dialog come from the
 * same app menu.
 */

async function menuRow(page: Page, menu: string, row: RegExp) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: menu, exact: true }).click();
  await page.getByRole('menu', { name: menu }).getByRole('menuitem', { name: row }).click();
}

function settingsDialog(page: Page) {
  return page.getByRole('dialog', { name: 'Settings' });
}

async function openSettings(page: Page, category?: string) {
  await menuRow(page, 'File', /^Settings/);
  await expect(settingsDialog(page)).toBeVisible();
  if (category !== undefined) await settingsDialog(page).locator(`[data-settings-category="${category}"]`).click();
}

function stored(page: Page) {
  return page.evaluate(() => {
    const settings = (window as unknown as TestWindow).__uloTest.settings.getSnapshot()!;
    return { values: settings.values as Record<string, unknown>, extras: Object.fromEntries(settings.extras) };
  });
}

/** Replaces a field's text by typing, as a user would: select all, then the new text key by key. */
async function typeInto(page: Page, selector: string, text: string) {
  await page.locator(selector).click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type(text);
}

test.describe('the settings dialog', () => {
  test('numbers are rounded and held to their range, colours are tidied or refused, auto colours keep their look, a category resets', async ({ page }) => {
    await startEditor(page);
    await openSettings(page);

    await typeInto(page, '[data-setting="doc.newWidth"]', '250');
    await typeInto(page, '[data-setting="onion.before"]', '2.6');
    expect((await stored(page)).values).toMatchObject({ 'doc.newWidth': 200, 'onion.before': 3 });
    await typeInto(page, '[data-setting="onion.before"]', '9');
    expect((await stored(page)).values['onion.before']).toBe(4);

    await typeInto(page, '[data-setting="onion.prevColor"]', 'AABBCC');
    await page.keyboard.press('Tab');
    expect((await stored(page)).values['onion.prevColor']).toBe('#aabbcc');
    await typeInto(page, '[data-setting="onion.nextColor"]', 'abcde');
    await page.keyboard.press('Enter');
    expect((await stored(page)).values['onion.nextColor']).toBe('#d6584e52');
    await expect(page.locator('[data-setting="onion.nextColor"]')).toHaveValue('#d6584e52');
    // Escape drops a draft and leaves the dialog open.
    await typeInto(page, '[data-setting="onion.nextColor"]', '123456');
    await page.keyboard.press('Escape');
    await expect(page.locator('[data-setting="onion.nextColor"]')).toHaveValue('#d6584e52');
    await expect(settingsDialog(page)).toBeVisible();

    await page.locator('[data-setting-auto="grid.color"]').uncheck();
    expect((await stored(page)).values['grid.color']).toBe('#14141a24');
    await expect(page.locator('[data-setting="grid.color"]')).toBeEnabled();

    await page.locator('[data-settings-reset]').click();
    expect((await stored(page)).values).toMatchObject({
      'grid.color': 'auto',
      'doc.newWidth': 32,
      'onion.before': 1,
      'onion.prevColor': '#3f589652',
    });
    await page.getByRole('button', { name: 'Close', exact: true }).click();
    await expect(settingsDialog(page)).toHaveCount(0);
  });

  test('a rebound Undo works at once; Escape ends a capture before it closes the dialog; shared keys are named on both rows', async ({ page }) => {
    await startEditor(page);
    await openSettings(page, 'keymap');
    const undoButton = page.getByRole('button', { name: 'Change shortcut for Undo' });
    await undoButton.click();
    await expect(undoButton).toHaveText('Press a key… (Esc to cancel)');
    // A lone modifier is no shortcut: capture goes on.
    await page.keyboard.press('Shift');
    await expect(undoButton).toHaveText('Press a key… (Esc to cancel)');
    await page.keyboard.press('Control+u');
    await expect(undoButton).toHaveText('Ctrl+U');
    expect((await stored(page)).extras).toEqual({ 'keymap.edit.undo': ['Mod+U'] });

    await undoButton.click();
    await page.keyboard.press('Escape');
    await expect(undoButton).toHaveText('Ctrl+U');
    await expect(settingsDialog(page)).toBeVisible();

    // Redo's second key captured takes the first place and is listed once.
    await expect(page.locator('[data-keymap-row="edit.redo"]')).toContainText('Also: Ctrl+Y');
    const redoButton = page.getByRole('button', { name: 'Change shortcut for Redo' });
    await redoButton.click();
    await page.keyboard.press('Control+y');
    expect((await stored(page)).extras['keymap.edit.redo']).toEqual(['Mod+Y']);
    await expect(page.locator('[data-keymap-row="edit.redo"]')).not.toContainText('Also:');

    const penButton = page.getByRole('button', { name: 'Change shortcut for Pen' });
    await penButton.click();
    await page.keyboard.press('e');
    await expect(page.locator('[data-keymap-row="tool.pen"] [data-keymap-conflict]')).toHaveText('Conflicts with Eraser');
    await expect(page.locator('[data-keymap-row="tool.eraser"] [data-keymap-conflict]')).toHaveText('Conflicts with Pen');

    await page.keyboard.press('Escape');
    await expect(settingsDialog(page)).toHaveCount(0);

    // The window follows at once: Ctrl+U undoes the pixel, Ctrl+Z no longer does.
    await drawPixel(page, 3, 3, '#ff0000');
    const pixel = () => page.evaluate(() => (window as unknown as TestWindow).__uloTest.editor.getPixelColor(3, 3));
    await page.keyboard.press('Control+z');
    expect(await pixel()).toBe('#ff0000');
    await page.keyboard.press('Control+u');
    await expect.poll(pixel).not.toBe('#ff0000');
  });

  test('the aseprite preset, then the default one, leaves no keymap extras; resetting the shortcuts removes only keymap extras', async ({ page }) => {
    await startEditor(page, { settings: { 'keymap.tool.pen': ['P'], 'some.other': 1 } });
    await openSettings(page, 'keymap');
    await page.locator('[data-keymap-preset="aseprite"]').click();
    const confirmation = page.getByRole('dialog', { name: 'Preset' });
    await expect(confirmation).toContainText('Replace the whole keymap with “Aseprite compatible”?');
    await confirmation.getByRole('button', { name: 'Apply' }).click();
    const afterAseprite = (await stored(page)).extras;
    expect(afterAseprite['keymap.tool.fill']).toEqual(['G']);
    expect(afterAseprite['keymap.tool.pen']).toBeUndefined();

    await page.locator('[data-keymap-preset="ulo"]').click();
    // Escape closes the confirmation only.
    await page.keyboard.press('Escape');
    await expect(confirmation).toHaveCount(0);
    await expect(settingsDialog(page)).toBeVisible();
    await page.locator('[data-keymap-preset="ulo"]').click();
    await confirmation.getByRole('button', { name: 'Apply' }).click();
    expect((await stored(page)).extras).toEqual({ 'some.other': 1 });

    await page.getByRole('button', { name: 'Change shortcut for Eraser' }).click();
    await page.keyboard.press('r');
    await page.locator('[data-settings-reset]').click();
    expect((await stored(page)).extras).toEqual({ 'some.other': 1 });
  });
});

test.describe('the AI Agent pane', () => {
  const endpoint = (port: number): HostReply => ({
    result: { defaultPort: port === 20514, dev: false, port, url: `http://127.0.0.1:${port}/mcp` },
  });

  test('a server moved to another port is named with a warning, and every registration text carries that port', async ({ page }) => {
    await startEditor(page, { replies: { mcp_endpoint: endpoint(20517), 'plugin:clipboard|write_text': { result: null } } });
    await openSettings(page, 'agent');
    const pane = page.locator('[data-settings-pane="agent"]');
    await expect(pane.locator('[data-agent-warning="portFallback"]')).toHaveText(
      'The default port was taken, so this session listens on port 20517. If you registered a different URL, re-register it.',
    );
    await expect(pane.locator('[data-server-status]')).toHaveText('Running');
    await expect(pane.locator('[data-register="claude"] code')).toHaveText(
      'claude mcp add --scope user --transport http uloeditor http://127.0.0.1:20517/mcp',
    );
    await expect(pane.locator('[data-register="other"] code')).toHaveText('http://127.0.0.1:20517/mcp');
    await pane.locator('[data-copy-row="url"]').click();
    await expect(pane.locator('[data-copy-row="url"]')).toHaveText('Copied');
    const written = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:clipboard|write_text');
    expect(written.map((call) => call.args.text)).toEqual(['http://127.0.0.1:20517/mcp']);
  });

  test('a server that is not running is said to be down and the default address is offered', async ({ page }) => {
    await startEditor(page, { replies: { mcp_endpoint: { result: null } } });
    await openSettings(page, 'agent');
    const pane = page.locator('[data-settings-pane="agent"]');
    await expect(pane.locator('[data-agent-warning="serverDown"]')).toBeVisible();
    await expect(pane.locator('[data-server-status]')).toHaveText('Not running');
    await expect(pane.locator('[data-register="other"] code')).toHaveText('http://127.0.0.1:20514/mcp');
    await expect(pane.locator('[data-agent-warning="portFallback"]')).toHaveCount(0);
  });

  test('typing a path probes the agent programs once, 600 ms after the last key; with the panel off nothing is probed', async ({ page }) => {
    const status = { claude: { cli: { version: '2.1.0' }, auth: { loggedIn: true } }, codex: { cli: null, auth: null } };
    await startEditor(page, { clock: true, settings: { 'agent.enabled': true }, replies: { mcp_endpoint: endpoint(20514), agent_status: { result: status } } });
    const probes = async () => (await hostCalls(page)).filter((call) => call.cmd === 'agent_status');
    const before = (await probes()).length;
    await openSettings(page, 'agent');
    const pane = page.locator('[data-settings-pane="agent"]');
    await expect(pane.locator('[data-engine="claude"] [data-engine-status]')).toHaveText('…');
    await page.clock.runFor(600);
    await expect(pane.locator('[data-engine="claude"] [data-engine-status]')).toHaveText('Detected (2.1.0) · logged in');
    await expect(pane.locator('[data-engine="codex"] [data-engine-status]')).toHaveText('Not found — open the panel for install guidance');
    expect((await probes()).length).toBe(before + 1);

    await pane.locator('[data-setting="agent.cliPath"]').click();
    await page.keyboard.type('/opt/claude');
    await page.clock.runFor(599);
    expect((await probes()).length).toBe(before + 1);
    await page.clock.runFor(1);
    await expect.poll(async () => (await probes()).length).toBe(before + 2);
    expect((await probes()).at(-1)!.args).toEqual({ cliPathOverride: '/opt/claude' });

    await pane.getByRole('checkbox', { name: /Enable AI agent integration/ }).uncheck();
    await expect(pane.locator('[data-setting="agent.cliPath"]')).toBeDisabled();
    await expect(pane.locator('[data-engine-status]')).toHaveCount(0);
    await page.clock.runFor(5_000);
    expect((await probes()).length).toBe(before + 2);
  });
});

test.describe('about, licences and updates', () => {
  test('the about box leads to the licence list and back; an opened row shows its licence text', async ({ page }) => {
    await startEditor(page);
    await menuRow(page, 'File', /^About Ulo Editor/);
    const about = page.getByRole('dialog', { name: 'About Ulo Editor' });
    await expect(about).toContainText(/v\d+\.\d+\.\d+/);
    await about.getByRole('button', { name: 'Open Source Licenses' }).click();
    const licences = page.getByRole('dialog', { name: 'Open Source Licenses' });
    const react = licences.locator('[data-licence-entry="react"]');
    await expect(react).toContainText('react');
    await expect(react).toContainText('MIT');
    await expect(react.locator('pre')).toHaveCount(0);
    await react.locator('summary').click();
    await expect(react.locator('pre')).toContainText('Permission is hereby granted');
    await licences.getByRole('button', { name: 'Close' }).click();
    await expect(about).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(about).toHaveCount(0);
  });

  test('with no update feed the update dialog says so and offers nothing to install; a failed check says the service was unreachable', async ({ page }) => {
    await startEditor(page, { replies: { 'plugin:updater|check': { error: 'no update feed is configured for this build' } } });
    await menuRow(page, 'File', /^Check for Updates/);
    const dialog = page.getByRole('dialog', { name: 'Update' });
    await expect(dialog).toContainText('This build has no update feed configured, so there is nothing to check or install.');
    await expect(dialog.getByRole('button')).toHaveText(['Close']);
    await dialog.getByRole('button', { name: 'Close' }).click();

    await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:updater|check', { error: 'connection refused' }));
    await menuRow(page, 'File', /^Check for Updates/);
    await expect(dialog).toContainText('Could not reach the update service.');
  });

  test('an offered update shows its notes, installs and restarts; reopening the dialog checks again', async ({ page }) => {
    await startEditor(page, {
      replies: {
        'plugin:updater|check': { result: { version: '0.20.0', body: '## 日本語\n- 速く\n# English\n- Faster export\n---\nThanks' } },
        'plugin:updater|download_and_install': { result: null },
        'plugin:process|restart': { result: null },
      },
    });
    const checks = async () => (await hostCalls(page)).filter((call) => call.cmd === 'plugin:updater|check').length;
    await menuRow(page, 'File', /^Check for Updates/);
    const dialog = page.getByRole('dialog', { name: 'Update' });
    await expect(dialog).toContainText('Version 0.20.0 is available.');
    await expect(dialog.locator('[data-release-notes] li')).toHaveText(['Faster export']);
    await expect(dialog.locator('[data-release-notes] p')).toHaveText(['Thanks']);
    await dialog.getByRole('button', { name: 'Later' }).click();
    await expect(dialog).toHaveCount(0);

    await menuRow(page, 'File', /^Check for Updates/);
    await expect.poll(checks).toBe(2);
    await dialog.locator('[data-update-install]').click();
    await expect(dialog).toContainText('Installed. Restart to use the new version.');
    await dialog.getByRole('button', { name: 'Restart' }).click();
    await expect.poll(async () => (await hostCalls(page)).some((call) => call.cmd === 'plugin:process|restart')).toBe(true);
  });
});

test('Ctrl+, opens the settings; the Isometric page switches the window\'s iso guide; a failed extension install says why', async ({ page }) => {
  await startEditor(page, { replies: { mcp_endpoint: { result: null }, install_mcpb: { error: 'no handler for .mcpb files' } } });
  await page.keyboard.press('Control+,');
  await expect(settingsDialog(page)).toBeVisible();
  await settingsDialog(page).locator('[data-settings-category="iso"]').click();
  await page.locator('[data-view-toggle="isoGuide"]').check();
  expect(await page.evaluate(() => (window as unknown as { __uloTest: { viewToggles: { showIsoGuide: boolean } } }).__uloTest.viewToggles.showIsoGuide)).toBe(true);

  await settingsDialog(page).locator('[data-settings-category="agent"]').click();
  await page.locator('[data-register="claudeDesktop"] button').click();
  await expect(page.locator('[data-agent-warning="extension"]')).toHaveText(
    'Could not open the extension. Check that Claude Desktop is installed (no handler for .mcpb files).',
  );
});
