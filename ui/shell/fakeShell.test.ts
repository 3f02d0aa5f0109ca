import { describe, expect, it } from 'vitest';
import { createFakeShell } from './fakeShell';

describe('fake shell', () => {
  it('records calls and answers from its script', async () => {
    const fake = createFakeShell();
    fake.reply('batch_args', { result: null });
    fake.reply('batch_write_file', (args) => `${args.root}/${args.rel}`);
    fake.reply('agent_read_ulo', { error: 'path must be an absolute path to a .ulo file' });
    await expect(fake.invoke('batch_args')).resolves.toBeNull();
    await expect(fake.invoke('batch_write_file', { root: '/o', rel: 'a.png' })).resolves.toBe('/o/a.png');
    await expect(fake.invoke('agent_read_ulo', { path: 'x' })).rejects.toBe(
      'path must be an absolute path to a .ulo file',
    );
    await expect(fake.invoke('nope')).rejects.toBe('Command nope not found');
    expect(fake.calls.map((c) => c.cmd)).toEqual(['batch_args', 'batch_write_file', 'agent_read_ulo', 'nope']);
  });

  it('delivers emitted events to listeners and knows who listens', () => {
    const fake = createFakeShell();
    const seen: unknown[] = [];
    const unlisten = fake.listen('ulo://close-requested', (p) => seen.push(p));
    expect(fake.listening('ulo://close-requested')).toBe(true);
    fake.emit('ulo://close-requested', null);
    unlisten();
    fake.emit('ulo://close-requested', 'late');
    expect(seen).toEqual([null]);
    expect(fake.listening('ulo://close-requested')).toBe(false);
  });
});
