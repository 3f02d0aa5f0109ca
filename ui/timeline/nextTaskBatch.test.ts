import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { inNextTaskBatch } from './nextTaskBatch';

describe('inNextTaskBatch', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('runs the work asked for in one task, after the present one, in the order asked', () => {
    const ran: string[] = [];
    inNextTaskBatch(() => ran.push('a'));
    inNextTaskBatch(() => ran.push('b'));
    expect(ran).toEqual([]);
    expect(vi.getTimerCount()).toBe(1);
    vi.runOnlyPendingTimers();
    expect(ran).toEqual(['a', 'b']);
  });

  it('leaves out work taken back before it ran, and schedules anew for work asked during a batch', () => {
    const ran: string[] = [];
    const takeBack = inNextTaskBatch(() => ran.push('dropped'));
    inNextTaskBatch(() => {
      ran.push('first');
      inNextTaskBatch(() => ran.push('later'));
    });
    takeBack();
    vi.runOnlyPendingTimers();
    expect(ran).toEqual(['first']);
    vi.runOnlyPendingTimers();
    expect(ran).toEqual(['first', 'later']);
  });
});
