import { expect, test } from '@playwright/test';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { clickOn, isRunning, itemTexts, pageState, sendMessage, standInProgram, until } from './agentPanelDriving';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

/** The highest resident memory the process has used so far, in bytes. */
function peakMemory(pid: number): number {
  const kib = /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
  if (!kib) throw new Error(`no memory figures for ${pid}`);
  return Number(kib[1]) * 1024;
}

test.describe('an agent program that misbehaves', () => {
  test.describe.configure({ timeout: 300_000 });
  let editor: WebDriverSession;
  const pidFile = join(scratchFolder(), 'faulty.pid');
  const floodedFile = join(scratchFolder(), 'faulty.flooded');

  test.beforeEach(async () => {
    const home = scratchFolder();
    mkdirSync(join(home, '.uloeditor'), { recursive: true });
    writeFileSync(
      join(home, '.uloeditor', 'settings.json'),
      JSON.stringify({ 'agent.enabled': true, 'agent.cliPath': standInProgram('faultyAgentStandIn') }),
    );
    editor = await WebDriverSession.start([], {
      home,
      env: { ULO_STAND_IN_PID_FILE: pidFile, ULO_STAND_IN_FLOODED: floodedFile },
    });
  });
  test.afterEach(async () => {
    await editor?.close();
  });

  test('garbage, a 100 MB flood and silence each show what went wrong, and Stop ends the program', async () => {
    const editorPid = editor.editorPid();
    if (editorPid === undefined) throw new Error('the editor is not running');
    await clickOn(editor, '[data-dock-chip="agent"]');

    const cases = [
      { message: 'print garbage', notice: 'Segmentation fault (core dumped)' },
      { message: 'flood the pipe', notice: 'xxxxxxxx' },
      { message: 'stay silent', notice: null },
    ];
    for (const { message, notice } of cases) {
      rmSync(pidFile, { force: true });
      const peakBefore = peakMemory(editorPid);
      await sendMessage(editor, message);
      expect(await until(() => existsSync(pidFile) && readFileSync(pidFile, 'utf8') !== '')).toBe(true);
      const pid = Number(readFileSync(pidFile, 'utf8'));

      if (notice !== null) {
        const notices = await pageState<string>(editor, `${itemTexts('notice')}.includes(${JSON.stringify(notice)}) && ${itemTexts('notice')}`);
        expect(notices).toContain(notice);
        // One notice for the whole run of unreadable output, not one per line.
        expect(notices.split('|').filter((text) => text.includes(notice))).toHaveLength(1);
      }
      if (message.startsWith('flood')) {
        // The page takes in the whole flood while the host holds only a little of it at a time.
        expect(await until(() => existsSync(floodedFile), 240_000)).toBe(true);
        expect(peakMemory(editorPid) - peakBefore).toBeLessThan(64 * 1024 * 1024);
      }

      // The panel still answers: the program runs, the input is locked, Stop is offered.
      expect(isRunning(pid)).toBe(true);
      expect(await pageState<boolean>(editor, `document.querySelector('[data-agent-input]')?.disabled === true`)).toBe(true);
      await clickOn(editor, 'button[aria-label="Stop"]');
      expect(await until(() => !isRunning(pid))).toBe(true);
      expect(
        await pageState<string>(editor, `${itemTexts('notice')}.includes('did not stop') && ${itemTexts('notice')}`),
      ).toContain('did not stop when asked');
      await clickOn(editor, '[data-agent-reset]');
      expect(await pageState<boolean>(editor, `!document.querySelector('[data-agent-item]')`)).toBe(true);
    }
  });
});
