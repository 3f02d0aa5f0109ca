import { describe, expect, it, vi } from 'vitest';
import { EventHub } from './eventHub';

describe('EventHub', () => {
  it('keeps two subscriptions of one function apart and survives a throwing handler', () => {
    const hub = new EventHub();
    const seen: unknown[] = [];
    const handler = (p: unknown) => seen.push(p);
    const first = hub.listen('e', handler);
    hub.listen('e', () => {
      throw new Error('boom');
    });
    hub.listen('e', handler);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    hub.emit('e', 1);
    first();
    hub.emit('e', 2);
    expect(error).toHaveBeenCalledTimes(2);
    error.mockRestore();
    expect(seen).toEqual([1, 1, 2]);
  });
});
