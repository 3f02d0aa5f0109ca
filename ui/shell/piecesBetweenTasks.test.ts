import { describe, expect, it } from 'vitest';
import { piecesBetweenTasks } from './piecesBetweenTasks';

describe('pieces between tasks', () => {
  it('hands on every piece in order and lets work queued meanwhile run before the next run of pieces', async () => {
    const made = [new Uint8Array([1]), new Uint8Array([2, 3]), new Uint8Array([4])];
    const seen: number[][] = [];
    let otherWorkRan = false;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      otherWorkRan = true;
      channel.port1.close();
    };
    channel.port2.postMessage(null);
    const ranBeforePiece: boolean[] = [];
    // With no time allowed a slice, every piece after the first waits for the page's next task.
    for await (const piece of piecesBetweenTasks(made, 0)) {
      ranBeforePiece.push(otherWorkRan);
      seen.push([...piece]);
    }
    expect(seen).toEqual([[1], [2, 3], [4]]);
    expect(ranBeforePiece).toEqual([false, true, true]);
  });

  it('keeps going within its slice without waiting', async () => {
    let otherWorkRan = false;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      otherWorkRan = true;
      channel.port1.close();
    };
    channel.port2.postMessage(null);
    const ranBeforePiece: boolean[] = [];
    for await (const _ of piecesBetweenTasks([new Uint8Array(1), new Uint8Array(1)], 60_000)) ranBeforePiece.push(otherWorkRan);
    expect(ranBeforePiece).toEqual([false, false]);
  });
});
