import { setShellPort } from '../shell';
import { createFakeShell, type ScriptedReply } from '../shell/fakeShell';
import { stageTestBench } from '../stage/stageTestBench';
import { exposeToTests, openTestRegistry } from './testHook';

/** What a browser test puts on the window before the page loads: the fake host's scripted replies. */
export interface FakeShellScript {
  replies: Record<string, Exclude<ScriptedReply, (args: Record<string, unknown>) => unknown>>;
}

type TestWindow = Window & { __uloFakeShellScript?: FakeShellScript };

/**
 * Test builds only: puts the fake shell in place of the host when the test scripted one
 * (`__uloFakeShell`, so the test can read its calls and send host events), and publishes the test
 * hook `__uloTest`, through which the test reads what the editor offered (the settings store, …).
 * The hook cannot be replaced or written to.
 */
export function installTestBench(): void {
  const script = (window as TestWindow).__uloFakeShellScript;
  if (script) {
    const fake = createFakeShell();
    for (const [cmd, reply] of Object.entries(script.replies)) fake.reply(cmd, reply);
    setShellPort(fake);
    Object.defineProperty(window, '__uloFakeShell', { value: fake });
  }
  const registry = openTestRegistry();
  exposeToTests('stageBench', stageTestBench);
  const hook = new Proxy(
    {},
    {
      get: (_target, name) => (typeof name === 'string' ? registry.get(name) : undefined),
      has: (_target, name) => typeof name === 'string' && registry.has(name),
      set: () => false,
      defineProperty: () => false,
      deleteProperty: () => false,
    },
  );
  Object.defineProperty(window, '__uloTest', { value: hook });
}
