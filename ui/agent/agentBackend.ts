import type { ShellPort } from '../shell';
import type { AgentEngine } from './agentStatus';

export interface AgentPathOverrides {
  readonly cliPathOverride?: string;
  readonly codexPathOverride?: string;
}

export interface AgentStartRequest extends AgentPathOverrides {
  readonly conversationId: string;
  readonly documentId: string;
  readonly engine?: AgentEngine;
  readonly model?: string;
}

export interface AgentEventHandlers {
  readonly onLine: (conversationId: string, line: string) => void;
  readonly onExit: (conversationId: string, code: number | null) => void;
  readonly onError: (conversationId: string, message: string) => void;
}

/** The agent processes as the conversations hook sees them: the host's commands and events, or a test double. */
export interface AgentBackend {
  status(overrides: AgentPathOverrides): Promise<unknown>;
  start(request: AgentStartRequest): Promise<void>;
  send(request: { conversationId: string; text: string }): Promise<void>;
  sendRaw(request: { conversationId: string; line: string }): Promise<void>;
  stop(request: { conversationId: string }): Promise<void>;
  kill(request: { conversationId: string }): Promise<void>;
  /** Listens to the processes' lines, exits and failures; the function it returns stops listening. */
  subscribe(handlers: AgentEventHandlers): () => void;
}

function eventPayload(payload: unknown): Record<string, unknown> {
  return typeof payload === 'object' && payload !== null ? (payload as Record<string, unknown>) : {};
}

/** The agent processes the host runs, through its agent commands and events. */
export function hostAgentBackend(port: ShellPort): AgentBackend {
  const call = async (command: string, args: Record<string, unknown>) => {
    await port.invoke(command, args);
  };
  return {
    status: (overrides) => port.invoke('agent_status', { ...overrides }),
    start: ({ codexPathOverride, cliPathOverride, engine = 'claude', ...rest }) => {
      // The host takes one path override, the one of the engine it starts.
      const override = engine === 'codex' ? codexPathOverride : cliPathOverride;
      return call('agent_start', { ...rest, engine, ...(override === undefined ? {} : { cliPathOverride: override }) });
    },
    send: (request) => call('agent_send', request),
    sendRaw: (request) => call('agent_send_raw', request),
    stop: (request) => call('agent_stop', request),
    kill: (request) => call('agent_kill', request),
    subscribe: ({ onLine, onExit, onError }) => {
      const listeners: [string, (payload: Record<string, unknown>) => void][] = [
        ['agent:line', (p) => onLine(String(p.conversationId), String(p.line))],
        ['agent:exit', (p) => onExit(String(p.conversationId), typeof p.code === 'number' ? p.code : null)],
        ['agent:error', (p) => onError(String(p.conversationId), String(p.message))],
      ];
      const removers = listeners.map(([event, handler]) => {
        try {
          return port.listen(event, (payload) => handler(eventPayload(payload)));
        } catch {
          console.error(`agent: failed to listen ${event}`);
          return () => {};
        }
      });
      return () => {
        for (const remove of removers) remove();
      };
    },
  };
}
