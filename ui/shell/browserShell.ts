import { EventHub } from './eventHub';
import type { ShellPort } from './shellPort';

/** The text a host command rejects with when the page runs in a plain browser. */
export function desktopOnlyMessage(cmd: string): string {
  return `${cmd} needs the Ulo Editor desktop app`;
}

/**
 * The shell in a plain browser: host commands are unavailable and events never arrive, so there is
 * no host to tell about request listeners either.
 */
export function createBrowserShell(): ShellPort {
  const hub = new EventHub();
  return {
    kind: 'browser',
    invoke: (cmd) => Promise.reject(desktopOnlyMessage(cmd)),
    listen: (event, handler) => hub.listen(event, handler),
  };
}
