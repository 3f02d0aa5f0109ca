import { parseJsonObject } from './parseJsonObject';

/** How much of a line that is not the agent's output format its notice shows. */
const shownChars = 160;

export interface AgentOutputLine {
  /** The start of a line that is none of the program's messages, to show; null for a message or a blank line. */
  readonly unreadable: string | null;
  /** Claude Code's answer that ends a turn: its result, or its answer to an interrupt. */
  readonly endsClaudeTurn: boolean;
}

/** What one output line of an agent program tells beyond its content. */
export function readAgentOutputLine(line: string): AgentOutputLine {
  const event = parseJsonObject(line);
  if (event === null) {
    const unreadable = line.trim() === '' ? null : line.length > shownChars ? `${line.slice(0, shownChars)}…` : line;
    return { unreadable, endsClaudeTurn: false };
  }
  return { unreadable: null, endsClaudeTurn: event.type === 'result' || event.type === 'control_response' };
}
