import type { Page } from '@playwright/test';
import { hostCalls, type TestWindow } from './startEditor';

/** Scripts the fake host's file dialogs and writes: every save lands in /out under the suggested name. */
export function scriptWrites(page: Page): Promise<void> {
  return page.evaluate(() => {
    const fake = (window as unknown as TestWindow).__uloFakeShell;
    fake.reply('plugin:dialog|save', (args) => `/out/${String(args.defaultPath)}`);
    fake.reply('plugin:dialog|open', { result: '/out' });
    fake.reply('plugin:fs|write_file', { result: null });
    fake.reply('plugin:fs|mkdir', { result: null });
    fake.reply('write_beside', { result: null });
  });
}

/** The arguments of every call of that host command so far, in order. */
export async function callsOf(page: Page, cmd: string) {
  return (await hostCalls(page)).filter((call) => call.cmd === cmd).map((call) => call.args);
}
