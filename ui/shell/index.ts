import { createBrowserShell } from './browserShell';
import { createHostShell, findHostHandler } from './hostShell';
import type { EventHandler, ShellPort, UnlistenFn } from './shellPort';

export type { EventHandler, ShellKind, ShellPort, UnlistenFn } from './shellPort';

function detectShell(): ShellPort {
  const scope: object = typeof window === 'undefined' ? globalThis : window;
  const handler = findHostHandler(scope);
  return handler ? createHostShell(handler, scope) : createBrowserShell();
}

let current: ShellPort | undefined;

export function shell(): ShellPort {
  current ??= detectShell();
  return current;
}

/** Replaces the shell (tests hand in a fake one); returns the previous one. */
export function setShellPort(port: ShellPort): ShellPort | undefined {
  const previous = current;
  current = port;
  return previous;
}

export function invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown> {
  return shell().invoke(cmd, args);
}

export function listen(event: string, handler: EventHandler): UnlistenFn {
  return shell().listen(event, handler);
}

export function insideHost(): boolean {
  return shell().kind === 'host';
}
