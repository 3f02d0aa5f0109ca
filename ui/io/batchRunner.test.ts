import { afterEach, describe, expect, it } from 'vitest';
import { setShellPort, type ShellPort } from '../shell';
import { createBrowserShell } from '../shell/browserShell';
import { createFakeShell } from '../shell/fakeShell';
import { batchUnavailableMessage, runBatch } from './batchRunner';

describe('batch runner of this build', () => {
  let previous: ShellPort | undefined;
  afterEach(() => void (previous && setShellPort(previous)));

  it('ends a batch run at once with a failure', async () => {
    const fake = createFakeShell();
    fake.reply('batch_args', { result: { files: ['/d/a.ulo'] } });
    fake.reply('batch_finish', { result: null });
    previous = setShellPort(fake);
    expect(await runBatch()).toBe(true);
    expect(fake.calls.at(-1)).toEqual({ cmd: 'batch_finish', args: { code: 1, out: '', err: batchUnavailableMessage } });
  });

  it.each([
    ['in windowed mode', { result: null }],
    ['when the question fails', { error: 'Command batch_args not found' }],
  ])('leaves the run to the editor %s', async (_case, answer) => {
    const fake = createFakeShell();
    fake.reply('batch_args', answer);
    previous = setShellPort(fake);
    expect(await runBatch()).toBe(false);
    expect(fake.calls.map((call) => call.cmd)).toEqual(['batch_args']);
  });

  it('leaves the run to the editor in a plain browser', async () => {
    previous = setShellPort(createBrowserShell());
    expect(await runBatch()).toBe(false);
  });
});
