import { expect, test, type Page } from '@playwright/test';
import { startEditor, type TestWindow } from './startEditor';

const panel = (page: Page) => page.locator('[data-agent-panel]');
const input = (page: Page) => page.locator('[data-agent-input]');
const note = (page: Page) => page.locator('[data-agent-attach-note]');

function pngFile(name: string, size = 64) {
  const bytes = Buffer.alloc(size);
  Buffer.from('89504e470d0a1a0a', 'hex').copy(bytes);
  return { name, mimeType: 'image/png', buffer: bytes };
}

async function openAgentPanel(page: Page, mock?: string): Promise<void> {
  await startEditor(page, { settings: { 'agent.enabled': true } });
  if (mock !== undefined) {
    await page.goto(`/?agentMock=${mock}`);
    await page.locator('[data-editor-root]').waitFor();
  }
  await page.locator('[data-dock-chip="agent"]').click();
  await expect(panel(page)).toBeVisible();
}

test.describe('the agent panel', () => {
  // Six megabytes cross into the page and replies arrive line by line: slow on a loaded machine.
  test.describe.configure({ timeout: 120_000 });

  test('a message typed and sent with Enter gets the reply and the tool chip; switched off, the chip goes', async ({
    page,
  }) => {
    await startEditor(page);
    await expect(page.locator('[data-dock-chip="agent"]')).toHaveCount(0);
    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.settings.setSetting('agent.enabled', true));
    await page.locator('[data-dock-chip="agent"]').click();
    await expect(page.locator('[data-agent-empty]')).toBeVisible();
    await expect(page.locator('[data-agent-status]')).toHaveText('Claude Code · Max');

    await input(page).click();
    await page.keyboard.type('make the hero blink');
    await page.keyboard.press('Enter');
    await expect(input(page)).toHaveValue('');
    await expect(page.locator('[data-agent-item="user"]')).toHaveText('make the hero blink');
    await expect(page.locator('[data-agent-item="assistant"]').last()).toHaveText('Done: make the hero blink');
    const chip = page.locator('[data-agent-tool]');
    await expect(chip).toHaveAttribute('data-status', 'ok');
    await expect(chip).toContainText('ulo_describe');
    await expect(chip).not.toContainText('mcp__');
    // The turn only read the document: nothing for an undo to take back.
    await expect(panel(page)).toContainText('Recorded in provenance as an agent edit');
    await expect(panel(page)).not.toContainText(/undoes it/);
    await expect(page.locator('[data-agent-engines]')).toHaveCount(0);

    // A new conversation offers the choices again.
    await page.locator('[data-agent-reset]').click();
    await expect(page.locator('[data-agent-engines]')).toBeVisible();

    await page.evaluate(() => (window as unknown as TestWindow).__uloTest.settings.setSetting('agent.enabled', false));
    await expect(page.locator('[data-dock-chip="agent"]')).toHaveCount(0);
  });

  test('opening the agent chip grows the dock to 320 px, and its double-click resets it to 180', async ({ page }) => {
    await openAgentPanel(page);
    const dock = page.locator('[data-panel-dock]');
    await expect.poll(async () => (await dock.boundingBox())?.height).toBe(320);
    await page.locator('[data-panel-dock] [role="separator"]').dblclick();
    await expect.poll(async () => (await dock.boundingBox())?.height).toBe(180);
  });

  test('attachments: five PNGs give four and the limit, too large, unsupported and removal', async ({ page }) => {
    await openAgentPanel(page);
    const picker = page.locator('[data-agent-attach-input]');
    const thumbs = page.locator('[data-agent-attachments] img');
    await picker.setInputFiles([1, 2, 3, 4, 5].map((n) => pngFile(`p${n}.png`)));
    await expect(thumbs).toHaveCount(4);
    await expect(note(page)).toHaveText('Up to 4 images can be attached');

    await page.locator('[data-agent-attach-remove]').first().click();
    await expect(thumbs).toHaveCount(3);
    await picker.setInputFiles([pngFile('big.png', 6_000_000)]);
    await expect(note(page)).toHaveText('Only images up to 5MB can be attached');
    await picker.setInputFiles([{ name: 'old.bmp', mimeType: 'image/bmp', buffer: Buffer.from('BM') }]);
    await expect(note(page)).toHaveText('PNG, JPEG, WebP and GIF can be attached');
    await expect(thumbs).toHaveCount(3);

    // The message carries its pictures; the input is cleared of them.
    await input(page).click();
    await page.keyboard.type('like these');
    await page.keyboard.press('Enter');
    await expect(page.locator('[data-agent-item="user"] img')).toHaveCount(3);
    await expect(page.locator('[data-agent-attachments]')).toHaveCount(0);
    await expect(note(page)).toHaveCount(0);
  });

  test('Enter while composing does not send, Shift+Enter breaks the line, and Stop ends a running reply', async ({
    page,
  }) => {
    await openAgentPanel(page);
    await input(page).click();
    const session = await page.context().newCDPSession(page);
    await session.send('Input.imeSetComposition', { text: 'まば', selectionStart: 2, selectionEnd: 2 });
    await page.keyboard.press('Enter');
    await expect(page.locator('[data-agent-item="user"]')).toHaveCount(0);
    await session.send('Input.insertText', { text: 'まばたき' });
    await expect(page.locator('[data-agent-item="user"]')).toHaveCount(0);
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.press('Backspace');
    // The stand-in holds a reply that begins with "hold" until it is stopped.
    await page.keyboard.type('hold');
    await page.keyboard.press('Shift+Enter');
    await page.keyboard.type('please');
    await expect(input(page)).toHaveValue('hold\nplease');

    await page.keyboard.press('Enter');
    await expect(page.locator('[data-agent-item="user"]')).toHaveText('hold\nplease');
    await expect(input(page)).toBeDisabled();
    await page.getByRole('button', { name: 'Stop' }).click();
    await expect(input(page)).toBeEnabled();
    await expect(page.getByRole('button', { name: 'Send' })).toBeVisible();
  });

  test('Codex with an API key lists its models, and the chosen effort shows in the status line', async ({ page }) => {
    await openAgentPanel(page, 'apikey');
    await expect(page.locator('[data-agent-status]')).toHaveText('Claude Code · API');
    await page.locator('[data-agent-engines] [data-engine="codex"]').click();
    await expect(page.locator('[data-agent-codex-model] option')).toHaveText([
      'Default (follow Codex settings)',
      'GPT-5.1 Codex · Tuned for coding',
    ]);
    await expect(page.locator('[data-agent-codex-effort]')).toHaveValue('medium');
    await page.locator('[data-agent-codex-effort]').selectOption('high');
    await input(page).click();
    await page.keyboard.type('darken it');
    await page.keyboard.press('Enter');
    await expect(page.locator('[data-agent-item="assistant"]')).toHaveText('Done.');
    await expect(page.locator('[data-agent-status]')).toHaveText('Codex · API · high');
  });

  test.describe('setup screens', () => {
    for (const [mode, engine, marker, title] of [
      ['nocli', 'claude', 'data-agent-nocli', 'Claude Code not found'],
      ['nologin', 'claude', 'data-agent-nologin', 'Log in once to use it'],
      ['codexNocli', 'codex', 'data-agent-nocli', 'Codex not found'],
    ] as const) {
      test(`${mode} shows what to do`, async ({ page }) => {
        await openAgentPanel(page, mode);
        if (engine === 'codex') await page.locator('[data-agent-engines] [data-engine="codex"]').click();
        await expect(page.locator(`[${marker}][data-engine="${engine}"]`)).toContainText(title);
      });
    }
  });
});
