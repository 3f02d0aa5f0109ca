import { setShellPort } from '../shell';
import { createFakeShell, type ScriptedReply } from '../shell/fakeShell';
import { layerTestBench } from '../layers/layerTestBench';
import { panelTestBench } from '../panels/panelTestBench';
import { stageTestBench } from '../stage/stageTestBench';
import { exposeToTests, openTestRegistry } from './testHook';

/**
 * What a browser test puts on the window before the page loads: the fake host's scripted replies,
 * and the texts of the files it reads by path (documents dropped, handed over or opened).
 */
export interface FakeShellScript {
  replies: Record<string, Exclude<ScriptedReply, (args: Record<string, unknown>) => unknown>>;
  files?: Record<string, ScriptedFile>;
}

/** A scripted file: its text, or its bytes as base64 for pictures and other binary files. */
export type ScriptedFile = string | { base64: string };

function scriptedBytes(file: ScriptedFile): Uint8Array {
  if (typeof file === 'string') return new TextEncoder().encode(file);
  return Uint8Array.from(atob(file.base64), (char) => char.charCodeAt(0));
}

/**
 * The commands that read a file by path, whole or (with an offset and a length) a piece of it; a
 * path the script does not hold is refused as the host refuses it.
 */
const fileReadCommands = ['read_dropped_file', 'plugin:fs|read_file'];

function readScriptedFile(files: Record<string, ScriptedFile>) {
  const table = new Map(Object.entries(files));
  return (args: Record<string, unknown>) => {
    const file = table.get(String(args.path));
    if (file === undefined) throw `forbidden path: ${String(args.path)}`;
    const bytes = scriptedBytes(file);
    if (typeof args.offset !== 'number' || typeof args.length !== 'number') return bytes;
    return bytes.subarray(args.offset, args.offset + args.length);
  };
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
    if (script.files) for (const cmd of fileReadCommands) fake.reply(cmd, readScriptedFile(script.files));
    setShellPort(fake);
    Object.defineProperty(window, '__uloFakeShell', { value: fake });
  }
  const registry = openTestRegistry();
  exposeToTests('stageBench', stageTestBench);
  exposeToTests('layerBench', layerTestBench);
  exposeToTests('panelBench', panelTestBench);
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
