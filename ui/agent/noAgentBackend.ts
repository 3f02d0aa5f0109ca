import type { AgentBackend } from './agentBackend';

const outsideTheApplication = () => Promise.reject(new Error('agent programs run only inside the application'));

/** A page outside the application: it finds no agent program, and starts none. */
export const noAgentBackend: AgentBackend = {
  status: () => Promise.resolve({ cli: null, auth: null }),
  start: outsideTheApplication,
  send: outsideTheApplication,
  sendRaw: outsideTheApplication,
  stop: outsideTheApplication,
  kill: outsideTheApplication,
  subscribe: () => () => {},
};
