import { useEffect, useState } from 'react';
import { shell } from '../shell';
import { hostAgentBackend } from './agentBackend';
import { pathOverride } from './agentStatus';

/** How long the settings stay unchanged before the agent programs are looked for again. */
export const statusProbeDelay = 600;

/**
 * The agent programs' status for the settings pane: asked for once the panel switch and the two
 * paths have been left alone for a moment, so that typing a path probes once, not per key. A later
 * change, or the pane going away, drops an answer still under way; a failure leaves the status
 * unknown. Null until an answer arrives, and while `active` is off.
 */
export function useAgentStatusProbe(active: boolean, cliPath: string, codexPath: string): unknown {
  const [status, setStatus] = useState<unknown>(null);
  useEffect(() => {
    if (!active) return;
    let wanted = true;
    const timer = setTimeout(() => {
      const overrides = { cliPathOverride: pathOverride(cliPath), codexPathOverride: pathOverride(codexPath) };
      hostAgentBackend(shell())
        .status(Object.fromEntries(Object.entries(overrides).filter(([, value]) => value !== undefined)))
        .then(
          (answer) => {
            if (wanted) setStatus(answer);
          },
          () => undefined,
        );
    }, statusProbeDelay);
    return () => {
      wanted = false;
      clearTimeout(timer);
    };
  }, [active, cliPath, codexPath]);
  return active ? status : null;
}
