import type { AgentEngine } from './agentStatus';

/** How each agent program is installed, as its makers publish it; the host opens exactly these pages. */
export const agentInstall: Readonly<Record<AgentEngine, { command: string; page: string }>> = {
  claude: {
    command: 'npm install -g @anthropic-ai/claude-code',
    page: 'https://docs.anthropic.com/en/docs/claude-code/setup',
  },
  codex: { command: 'npm install -g @openai/codex', page: 'https://github.com/openai/codex#quickstart' },
};

export const engineNames: Readonly<Record<AgentEngine, string>> = { claude: 'Claude Code', codex: 'Codex' };
