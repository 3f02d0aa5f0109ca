/*
 * The real Claude Code and Codex programs, fetched from the npm registry into a scratch folder for
 * this test only, with a home that holds no login: the panel finds both and asks for a login.
 */
import { expect, test } from '@playwright/test';
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { clickOn, controlKey, pageState } from './agentPanelDriving';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

const run = promisify(execFile);
const packages = { claude: '@anthropic-ai/claude-code', codex: '@openai/codex' } as const;

test.describe('the real agent programs, installed but never logged in', () => {
  test.describe.configure({ timeout: 900_000 });
  let programs = '';
  let registryProblem: string | null = null;

  test.beforeAll(async () => {
    test.setTimeout(900_000);
    try {
      await run('npm', ['ping', '--fetch-retries=0'], { timeout: 120_000 });
    } catch (error) {
      const stderr = (error as { stderr?: string }).stderr ?? '';
      registryProblem = /FetchError: (.*)/.exec(stderr)?.[1] ?? /npm error code (\S+)/.exec(stderr)?.[1] ?? String(error);
      return;
    }
    programs = scratchFolder();
    await run('npm', ['install', '--prefix', programs, '--no-audit', '--no-fund', ...Object.values(packages)], { timeout: 600_000 });
  });

  test('the panel and the settings find both programs and show that neither is logged in', async () => {
    test.skip(registryProblem !== null, `the npm registry cannot be reached, so the real programs cannot be fetched: ${registryProblem}`);
    const version = (engine: keyof typeof packages) =>
      (JSON.parse(readFileSync(join(programs, 'node_modules', packages[engine], 'package.json'), 'utf8')) as { version: string }).version;
    const home = scratchFolder();
    mkdirSync(join(home, '.uloeditor'));
    writeFileSync(
      join(home, '.uloeditor', 'settings.json'),
      JSON.stringify({
        'agent.enabled': true,
        'agent.cliPath': join(programs, 'node_modules', '.bin', 'claude'),
        'agent.codexPath': join(programs, 'node_modules', '.bin', 'codex'),
      }),
    );
    const editor = await WebDriverSession.start([], { home, env: { CODEX_HOME: join(home, '.codex') } });
    try {
      await clickOn(editor, '[data-dock-chip="agent"]');
      for (const engine of ['claude', 'codex'] as const) {
        await clickOn(editor, `[data-agent-engines] [data-engine="${engine}"]`);
        expect(await pageState(editor, `!!document.querySelector('[data-agent-nologin][data-engine="${engine}"]')`)).toBe(true);
        expect(await editor.run<boolean>(`return !document.querySelector('[data-agent-nocli]')`)).toBe(true);
      }

      await editor.run(`document.activeElement.blur()`);
      await editor.pressKeys(controlKey, ',');
      await clickOn(editor, '[data-settings-category="agent"]');
      for (const engine of ['claude', 'codex'] as const) {
        const status = await pageState<string>(
          editor,
          `document.querySelector('[data-engine="${engine}"] [data-engine-status="up"]')?.textContent`,
        );
        expect(status).toBe(`Detected (${version(engine)}) · not logged in`);
      }
    } finally {
      await editor.close();
    }
  });
});
