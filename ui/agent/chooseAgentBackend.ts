import { insideHost, shell } from '../shell';
import { hostAgentBackend, type AgentBackend } from './agentBackend';
import { MockAgentBackend, mockAgentModes, type MockAgentMode } from './mockAgentBackend';

function isMockMode(value: string | null): value is MockAgentMode {
  return value !== null && (mockAgentModes as readonly string[]).includes(value);
}

/**
 * The host's agent processes inside the application; the scripted stand-in when the page's address
 * asks for one of its modes (`agentMock`), and in a plain browser, which has no processes to start.
 */
export function chooseAgentBackend(): AgentBackend {
  const mode = typeof location === 'undefined' ? null : new URLSearchParams(location.search).get('agentMock');
  if (isMockMode(mode)) return new MockAgentBackend(mode);
  return insideHost() ? hostAgentBackend(shell()) : new MockAgentBackend('ok');
}
