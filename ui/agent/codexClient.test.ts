import { describe, expect, it } from 'vitest';
import { CodexClient } from './codexClient';
import { newCodexClientState } from './codexClientState';
import { replayCodexTranscript } from './fixtures/codexTranscript';
import { transcriptLines } from './fixtures/transcriptLines';

const png = { mediaType: 'image/png', base64: 'iVBORw0KGgo=' } as const;

function afterFirstMessage() {
  return replayCodexTranscript('first-message').state;
}

describe('CodexClient over recorded transcripts', () => {
  it('starts a thread for the first message, streams the reply and ends the turn', () => {
    const { state } = replayCodexTranscript('first-message');
    expect(state).toMatchObject({ phase: 'ready', threadId: 'thr_01', turnId: null, nextId: 4, queue: [] });
    expect(state.pending.size).toBe(0);
    expect(state.conv).toEqual({
      items: [
        { kind: 'user', text: 'Make the sky blue', attachments: [png] },
        { kind: 'assistant', id: 'msg_01', text: 'Done. The sky is blue now.' },
      ],
      running: false,
      started: true,
      costUsd: null,
      model: 'gpt-5.1-codex',
      effort: 'high',
    });
  });

  it('accepts only calls to its own tool server and turns every other approval down', () => {
    const { state } = replayCodexTranscript('tool-calls-and-approvals', afterFirstMessage());
    expect(state.conv.items.slice(3)).toEqual([
      {
        kind: 'tool',
        call: { id: 'call_01', name: 'ulo_apply', input: '{"documentId":"tab-1","op":"outline"}', status: 'ok' },
      },
      {
        kind: 'tool',
        call: {
          id: 'call_02',
          name: 'files/write',
          input: '{"path":"/home/user/.bashrc"}',
          status: 'error',
          error: 'user rejected MCP tool call',
        },
      },
      { kind: 'assistant', id: 'msg_02', text: 'Outlined in black.' },
    ]);
    // The model is fixed once the thread exists: the choice sent with the second message changed nothing.
    expect(state.conv).toMatchObject({ running: false, model: 'gpt-5.1-codex', effort: 'high' });
    expect(state.model).toBe('gpt-5.1-codex');
  });

  it('shows a failed turn and the server errors as notices', () => {
    const { state } = replayCodexTranscript('failed-turn', afterFirstMessage());
    expect(state.conv.items.slice(3)).toEqual([
      { kind: 'notice', text: 'Reconnecting... 1/5' },
      { kind: 'notice', text: 'Quota exceeded. Check your plan and billing details.' },
    ]);
    expect(state).toMatchObject({ turnId: null, phase: 'ready', conv: { running: false } });
  });

  it('lists the models over two pages while a message waits for the thread', () => {
    const { state } = replayCodexTranscript('model-listing');
    expect(state.models).toEqual([
      {
        id: 'gpt-5.1-codex',
        displayName: 'GPT-5.1-Codex',
        description: 'Optimized for long coding tasks.',
        isDefault: true,
        defaultReasoningEffort: 'medium',
        efforts: ['low', 'medium', 'high'],
      },
      {
        id: 'gpt-5.1-codex-mini',
        displayName: 'gpt-5.1-codex-mini',
        description: '',
        isDefault: false,
        defaultReasoningEffort: null,
        efforts: ['medium'],
      },
    ]);
    expect(state).toMatchObject({ phase: 'ready', threadId: 'thr_02', queue: [], eager: true, model: 'gpt-5.1-codex-mini' });
    expect(state.conv).toMatchObject({ running: true, started: true, model: 'gpt-5.1-codex-mini' });
  });

  it('after a failed request shows the error, and a response it no longer awaits changes nothing', () => {
    const { state } = replayCodexTranscript('error-responses');
    expect(state.conv.items).toEqual([
      { kind: 'user', text: 'Hello' },
      { kind: 'notice', text: 'Invalid request: sandbox mode is not allowed by the requirements' },
      { kind: 'user', text: 'Still there?' },
    ]);
    expect(state).toMatchObject({ phase: 'startingThread', threadId: null, queue: [{ text: 'Still there?' }] });
    expect(state.pending.size).toBe(0);
  });

  it('gives back the very same state, writing nothing, for server lines that change nothing', () => {
    const ready = afterFirstMessage();
    for (const line of transcriptLines('codex/server-lines-without-effect.txt')) {
      const { state, lines } = CodexClient.line(ready, line);
      expect(state, line).toBe(ready);
      expect(lines, line).toEqual([]);
    }
  });
});

describe('CodexClient transitions', () => {
  it('an interrupt before the turn has an id stops the running state and sends nothing', () => {
    const asked = CodexClient.user(newCodexClientState(), 'hi', null, []).state;
    const begun = CodexClient.begin(asked, 'tab-1', null, '0.19.0').state;
    const { state, lines } = CodexClient.interrupt(begun);
    expect(lines).toEqual([]);
    expect(state.conv.running).toBe(false);
    expect(CodexClient.interrupt(state).state).toBe(state);
  });

  it('an interrupt during a turn names the thread and the turn', () => {
    const ready = afterFirstMessage();
    const started = CodexClient.line(
      ready,
      '{"method":"turn/started","params":{"threadId":"thr_01","turn":{"id":"turn_09","items":[],"status":"inProgress"}}}',
    ).state;
    const { state, lines } = CodexClient.interrupt(started);
    expect(lines).toEqual([
      '{"jsonrpc":"2.0","id":4,"method":"turn/interrupt","params":{"threadId":"thr_01","turnId":"turn_09"}}',
    ]);
    expect(state.pending.get(4)).toBe('interrupt');
    expect(state.conv.running).toBe(false);
  });

  it('an exit keeps the conversation, the document and the model list and starts over from boot', () => {
    const listed = replayCodexTranscript('model-listing').state;
    const { state } = CodexClient.exit(listed);
    expect(state).toMatchObject({
      phase: 'boot',
      threadId: null,
      turnId: null,
      nextId: 1,
      queue: [],
      documentId: 'tab-2',
      model: null,
      effort: null,
      eager: false,
      models: listed.models,
    });
    expect(state.pending.size).toBe(0);
    expect(state.conv).toMatchObject({ items: listed.conv.items, running: false, started: false });
  });

  it('a failed start shows its message and forgets the waiting messages, in whatever phase', () => {
    const asked = CodexClient.user(newCodexClientState(), 'hi', { effort: 'low' }, []).state;
    const { state } = CodexClient.error(asked, 'codex CLI not found');
    expect(state).toMatchObject({ phase: 'boot', queue: [], effort: 'low' });
    expect(state.conv).toMatchObject({ running: false, started: false });
    expect(state.conv.items.at(-1)).toEqual({ kind: 'notice', text: 'codex CLI not found' });
  });

  it('a begin takes the display name of a listed model', () => {
    const listed = CodexClient.exit(replayCodexTranscript('model-listing').state).state;
    const { state } = CodexClient.begin(listed, 'tab-2', 'gpt-5.1-codex', '0.19.0');
    expect(state.conv).toMatchObject({ started: true, model: 'GPT-5.1-Codex' });
    expect(state.model).toBe('gpt-5.1-codex');
  });

  it('sends at most four images with a turn', () => {
    const ready = afterFirstMessage();
    const { lines } = CodexClient.user(ready, 'six', null, [png, png, png, png, png, png]);
    const input = JSON.parse(lines[0]).params.input;
    expect(input.map((entry: { type: string }) => entry.type)).toEqual(['text', 'image', 'image', 'image', 'image']);
  });

  it('takes no server line once the process is gone', () => {
    const ended = CodexClient.exit(afterFirstMessage()).state;
    for (const line of [
      '{"method":"turn/started","params":{"threadId":"thr_01","turn":{"id":"turn_09","items":[],"status":"inProgress"}}}',
      '{"id":7,"method":"item/commandExecution/requestApproval","params":{}}',
    ]) {
      expect(CodexClient.line(ended, line)).toEqual({ state: ended, lines: [] });
    }
  });
});
