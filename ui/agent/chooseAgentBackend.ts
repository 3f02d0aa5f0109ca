import { insideHost, shell } from '../shell';
import { hostAgentBackend, type AgentBackend } from './agentBackend';
import { MockAgentBackend, mockAgentModes, type MockAgentMode } from './mockAgentBackend';
import { noAgentBackend } from './noAgentBackend';

function isMockMode(value: string | null): value is MockAgentMode {
  return value !== null && (mockAgentModes as readonly string[]).includes(value);
}

/**
 * The host's agent processes inside the application. The scripted stand-in is a test fixture that
 * only test builds carry: there it plays the mode that the page's address asks for (`agentMock`), and
 * stands in for the host in a plain browser. A shipped page in a plain browser has no programs to run.
 */
export function chooseAgentBackend(): AgentBackend {
  if (__ULO_TEST_BUILD__) {
    const mode = typeof location === 'undefined' ? null : new URLSearchParams(location.search).get('agentMock');
    if (isMockMode(mode)) return new MockAgentBackend(mode);
    if (!insideHost()) return new MockAgentBackend('ok');
  }
  return insideHost() ? hostAgentBackend(shell()) : noAgentBackend;
}
