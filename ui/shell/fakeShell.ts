import { EventHub } from './eventHub';
import { LISTENING_COMMAND, reportRequestListeners } from './requestListenerReport';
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
}

/**
 * The shell for tests: records every call and answers with scripted replies.
 * An unscripted command rejects like the host does for an unknown name. Like the host shell, it
 * reports request listeners with `mcp_listening`, which the fake host accepts unless scripted.
 */
export function createFakeShell(): FakeShell {
  const hub = new EventHub();
  const replies = new Map<string, ScriptedReply>([[LISTENING_COMMAND, { result: null }]]);
  const calls: RecordedCall[] = [];
  const invoke = async (cmd: string, args: Record<string, unknown> = {}): Promise<unknown> => {
    calls.push({ cmd, args });
    const answer = replies.get(cmd);
    if (answer === undefined) throw `Command ${cmd} not found`;
    if (typeof answer === 'function') return answer(args);
    if ('error' in answer) throw answer.error;
    return answer.result;
  };
  const listen = reportRequestListeners(
    (event, handler) => hub.listen(event, handler),
    (listening) => void invoke(LISTENING_COMMAND, { listening }).catch(() => {}),
  );
  return {
    kind: 'fake',
    calls,
    reply: (cmd, answer) => void replies.set(cmd, answer),
    emit: (event, payload) => hub.emit(event, payload),
    listen,
    invoke,
  };
}
