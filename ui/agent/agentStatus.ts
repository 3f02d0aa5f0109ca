import { fieldsOf, isRecord } from '../core/raster/uncheckedFields';

export type AgentEngine = 'claude' | 'codex';

/** Whether an engine can take a message: not asked yet, no program, not logged in, or ready. */
export type AgentAvailability = 'checking' | 'nocli' | 'nologin' | 'ready';

/** What the status probe says about one engine's program and its login. */
export interface AgentEngineStatus {
  readonly cli: { readonly version?: string | null } | null;
  readonly auth: Readonly<Record<string, unknown>> | null;
}

function engineStatus(value: unknown): AgentEngineStatus | null {
  if (!isRecord(value)) return null;
  return {
    cli: isRecord(value.cli) ? (value.cli as AgentEngineStatus['cli']) : null,
    auth: isRecord(value.auth) ? value.auth : null,
  };
}

/** Claude Code's part of a status answer: its own entry, or the answer's top level when an older host sent it flat. */
export function claudeStatusOf(status: unknown): AgentEngineStatus | null {
  const fields = fieldsOf(status);
  return 'claude' in fields ? engineStatus(fields.claude) : engineStatus(status);
}

export function codexStatusOf(status: unknown): AgentEngineStatus | null {
  return engineStatus(fieldsOf(status).codex);
}

/** `status` is null until the first answer. */
export function availabilityOf(status: unknown, part: AgentEngineStatus | null): AgentAvailability {
  if (status === null) return 'checking';
  if (part === null || part.cli === null) return 'nocli';
  return part.auth?.loggedIn === true ? 'ready' : 'nologin';
}

/** The path override sent to the host: the setting trimmed, none when that leaves nothing. */
export function pathOverride(path: string): string | undefined {
  const trimmed = path.trim();
  return trimmed === '' ? undefined : trimmed;
}
