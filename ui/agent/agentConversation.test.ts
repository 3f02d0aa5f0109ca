import { describe, expect, it } from 'vitest';
import {
  markExited,
  markFailed,
  markStarted,
  markStopped,
  newAgentConversation,
  withUserMessage,
} from './agentConversation';

describe('conversation record operations', () => {
  it('a user message is added and the conversation runs; attachments show only when there are some', () => {
    const png = { mediaType: 'image/png', base64: 'AAAA' } as const;
    const asked = withUserMessage(newAgentConversation(), 'hello', []);
    expect(asked).toMatchObject({ running: true, items: [{ kind: 'user', text: 'hello' }] });
    expect('attachments' in asked.items[0]).toBe(false);
    expect(withUserMessage(asked, 'look', [png]).items[1]).toEqual({ kind: 'user', text: 'look', attachments: [png] });
  });

  it('operations that change nothing give back the very same record', () => {
    const fresh = newAgentConversation();
    expect(markStopped(fresh)).toBe(fresh);
    expect(markExited(fresh)).toBe(fresh);
    const started = markStarted(fresh);
    expect(markStarted(started)).toBe(started);
  });

  it('exiting and failing leave a record that a new process can start again', () => {
    const running = withUserMessage(markStarted(newAgentConversation()), 'hi', []);
    expect(markExited(running)).toMatchObject({ running: false, started: false, items: running.items });
    const failed = markFailed(running, 'claude CLI not found');
    expect(failed).toMatchObject({ running: false, started: false });
    expect(failed.items.at(-1)).toEqual({ kind: 'notice', text: 'claude CLI not found' });
    expect(running.items).toHaveLength(1);
  });
});
