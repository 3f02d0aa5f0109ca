import { describe, expect, it } from 'vitest';
import {
  markExited,
  markStarted,
  markStopped,
  newAgentConversation,
  withUserMessage,
  type AgentConversation,
} from './agentConversation';
import { ClaudeConversation } from './claudeConversation';
import { transcriptLines } from './fixtures/transcriptLines';

function fold(conversation: AgentConversation, transcript: string): AgentConversation {
  return transcriptLines(`claude/${transcript}.jsonl`).reduce(ClaudeConversation, conversation);
}

const asked = markStarted(withUserMessage(newAgentConversation(), 'Make the sky blue', []));

describe('ClaudeConversation over recorded transcripts', () => {
  it('shows a reply that grows under one message id as one message, then stops with its cost', () => {
    expect(fold(asked, 'streamed-reply')).toEqual({
      items: [
        { kind: 'user', text: 'Make the sky blue' },
        { kind: 'assistant', id: 'msg_01', text: 'Done. Applied the change to every frame.' },
      ],
      running: false,
      started: true,
      costUsd: 0.0123,
      model: 'claude-fable-5',
      effort: null,
    });
  });

  it('follows tool calls to their results, and text after a call starts a new message', () => {
    const folded = fold(asked, 'tool-calls');
    expect(folded.items).toEqual([
      { kind: 'user', text: 'Make the sky blue' },
      { kind: 'assistant', id: 'msg_11', text: 'Let me look at the document first.' },
      { kind: 'tool', call: { id: 'toolu_01', name: 'mcp__uloeditor__ulo_describe', input: '', status: 'ok' } },
      { kind: 'assistant', id: 'msg_11', text: 'It is 32 by 32. Filling the sky now.' },
      {
        kind: 'tool',
        call: {
          id: 'toolu_02',
          name: 'mcp__uloeditor__ulo_apply',
          input: '{"documentId":"tab-1","op":"fill","params":{"x":3,"y":4,"color":"#5fcde4"}}',
          status: 'ok',
        },
      },
      {
        kind: 'tool',
        call: {
          id: 'toolu_03',
          name: 'mcp__uloeditor__ulo_apply',
          input: '{"documentId":"tab-1","op":"fill","params":{"x":30,"y":4,"color":"#5fcde4"}}',
          // The later "ok" for the same call does not overturn the error.
          status: 'error',
        },
      },
      { kind: 'assistant', id: 'msg_13', text: 'The sky is filled; the second point was outside the layer.' },
    ]);
    expect(folded).toMatchObject({ running: false, costUsd: 0.0871, model: 'claude-opus-4-1-20250805' });
  });

  it('keeps the earlier cost when an interrupted request ends without one', () => {
    const earlier = { ...asked, costUsd: 0.5 };
    const stopped = markStopped(fold(earlier, 'interrupted'));
    expect(stopped).toMatchObject({ running: false, started: true, costUsd: 0.5 });
    expect(stopped.items.at(-1)).toEqual({ kind: 'assistant', id: 'msg_21', text: 'Working on frame 1 of 12' });
  });

  it('gives back the very same record for every line that changes nothing', () => {
    const busy = fold(asked, 'tool-calls');
    for (const line of transcriptLines('claude/lines-without-effect.jsonl')) {
      expect(ClaudeConversation(busy, line), line).toBe(busy);
    }
  });

  it('gives back the same record when a line repeats what it already shows', () => {
    const replied = fold(asked, 'streamed-reply');
    for (const line of transcriptLines('claude/streamed-reply.jsonl').slice(2)) {
      expect(ClaudeConversation(replied, line)).toBe(replied);
    }
  });

  it('takes lines that come after the process was killed without starting it again', () => {
    const lines = transcriptLines('claude/streamed-reply.jsonl');
    const killed = markExited(ClaudeConversation(asked, lines[1]));
    const late = lines.slice(2).reduce(ClaudeConversation, killed);
    expect(late).toMatchObject({ running: false, started: false, costUsd: 0.0123 });
    expect(late.items.at(-1)).toEqual({ kind: 'assistant', id: 'msg_01', text: 'Done. Applied the change to every frame.' });
  });
});

describe('ClaudeConversation line by line', () => {
  const text = (id: string | null, value: string): string =>
    JSON.stringify({ type: 'assistant', message: { ...(id === null ? {} : { id }), content: [{ type: 'text', text: value }] } });

  it('never merges texts of messages without an id', () => {
    const folded = [text(null, 'one'), text(null, 'two')].reduce(ClaudeConversation, asked);
    expect(folded.items.slice(1)).toEqual([
      { kind: 'assistant', id: null, text: 'one' },
      { kind: 'assistant', id: null, text: 'two' },
    ]);
  });

  it('appends a second message id as a new message', () => {
    const folded = [text('m1', 'one'), text('m2', 'two')].reduce(ClaudeConversation, asked);
    expect(folded.items.map((item) => item.kind === 'assistant' && item.text)).toEqual([false, 'one', 'two']);
  });

  it('stops running on a result line without a cost, keeping the cost unknown', () => {
    const folded = ClaudeConversation(asked, '{"type":"result","subtype":"success"}');
    expect(folded).toMatchObject({ running: false, costUsd: null });
  });
});
