import { EventHub } from './eventHub';
import { createFakeNativeMenu, unhandled, type FakeNativeMenu } from './fakeNativeMenu';
import type { ShellPort } from './shellPort';

export interface RecordedCall {
  cmd: string;
  args: Record<string, unknown>;
}

/** A scripted answer: a value to resolve with, or a function of the arguments. */
export type ScriptedReply = { result: unknown } | { error: string } | ((args: Record<string, unknown>) => unknown);

export interface FakeShell extends ShellPort {
  readonly calls: RecordedCall[];
  reply(cmd: string, answer: ScriptedReply): void;
  emit(event: string, payload: unknown): void;
  /** Whether the code under test listens to the event, as the host's event service would know. */
  listening(event: string): boolean;
  /** The application menu bar the code under test set through the native menu calls, or null. */
  nativeMenu(): FakeNativeMenu[] | null;
}

/**
 * The shell for tests: records every call and answers with scripted replies.
 * The native menu calls are answered by an imitation of the menu service unless scripted; any
 * other unscripted command rejects like the host does for an unknown name.
 */
export function createFakeShell(): FakeShell {
  const hub = new EventHub();
  const replies = new Map<string, ScriptedReply>();
  const calls: RecordedCall[] = [];
  const menus = createFakeNativeMenu();
  return {
    kind: 'fake',
    calls,
    reply: (cmd, answer) => void replies.set(cmd, answer),
    emit: (event, payload) => hub.emit(event, payload),
    listening: (event) => hub.has(event),
    listen: (event, handler) => hub.listen(event, handler),
    nativeMenu: () => menus.appMenu(),
    async invoke(cmd, args = {}) {
      calls.push({ cmd, args });
      const answer = replies.get(cmd);
      if (answer === undefined) {
        const menuAnswer = menus.answer(cmd, args);
        if (menuAnswer !== unhandled) return menuAnswer;
        throw `Command ${cmd} not found`;
      }
      if (typeof answer === 'function') return answer(args);
      if ('error' in answer) throw answer.error;
      return answer.result;
    },
  };
}
