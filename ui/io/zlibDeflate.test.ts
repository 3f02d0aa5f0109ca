import { inflateSync } from 'node:zlib';
import { describe, expect, it, vi } from 'vitest';
import { zlibDeflate } from './zlibDeflate';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

/** A repeatable stream of pseudo-random bytes. */
function noise(length: number, seed = 1): Uint8Array {
  const bytes = new Uint8Array(length);
  let state = seed;
  for (let i = 0; i < length; i++) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

/** A block of noise repeated, so that matches reach back exactly `period` bytes. */
function repeated(period: number, times: number): Uint8Array {
  const block = noise(period, period);
  const bytes = new Uint8Array(period * times);
  for (let k = 0; k < times; k++) bytes.set(block, k * period);
  return bytes;
}

/** Byte k appearing as often as the k-th Fibonacci number, scattered: the literal code must be cut to 15 bits. */
function fibonacciBytes(): Uint8Array {
  const counts = [1, 1];
  while (counts.length < 24) counts.push(counts.at(-1)! + counts.at(-2)!);
  const bytes = Uint8Array.from(counts.flatMap((count, byte) => Array<number>(count).fill(byte)));
  const order = noise(bytes.length * 4, 7);
  for (let i = bytes.length - 1; i > 0; i--) {
    const j = (order[i * 4] | (order[i * 4 + 1] << 8) | (order[i * 4 + 2] << 16)) % (i + 1);
    [bytes[i], bytes[j]] = [bytes[j], bytes[i]];
  }
  return bytes;
}

describe('zlibDeflate', () => {
  const cases: [string, Uint8Array][] = [
    ['nothing', new Uint8Array(0)],
    ['one byte', Uint8Array.of(200)],
    ['two bytes', Uint8Array.of(7, 7)],
    ['incompressible noise', noise(100_000)],
    ['one long run', new Uint8Array(70_000).fill(9)],
    ['repeats at the farthest distance', repeated(32768, 3)],
    ['repeats just beyond the window', repeated(32769, 3)],
    ['every byte value in turn', Uint8Array.from({ length: 5000 }, (_, i) => i % 256)],
    ['byte frequencies that would need codes longer than 15 bits', fibonacciBytes()],
  ];

  it.each(cases)('gives back %s through zlib', (_, data) => {
    const compressed = zlibDeflate(data);
    expect(new Uint8Array(inflateSync(compressed))).toEqual(data);
    // The header zlib checks: deflate, 32 KiB window, a multiple of 31.
    expect(compressed[0]).toBe(0x78);
    expect((compressed[0] * 256 + compressed[1]) % 31).toBe(0);
  });

  it('shrinks repetition and stays within its bound on noise', () => {
    expect(zlibDeflate(new Uint8Array(70_000).fill(9)).length).toBeLessThan(500);
    expect(zlibDeflate(repeated(32768, 3)).length).toBeLessThan(32768 * 1.2 + 2000);
    expect(zlibDeflate(noise(100_000)).length).toBeLessThanOrEqual(Math.ceil((100_000 * 9) / 8) + 16);
  });
});
