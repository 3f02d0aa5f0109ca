import { describe, expect, it } from 'vitest';
import { parseJsonInSlices } from './jsonInSlices';

/** Parses with tiny leaves and slices, so that every list and record above a few characters is put together in pieces. */
async function sliced(text: string, leafChars = 8): Promise<{ value?: unknown; refused?: string }> {
  let slices = 0;
  try {
    const value = await parseJsonInSlices(text, { leafChars, sliceMs: 0, nextSlice: async () => void slices++ });
    return { value };
  } catch (error) {
    expect(error).toBeInstanceOf(SyntaxError);
    return { refused: String(error) };
  }
}

function plain(text: string): { value?: unknown; refused?: boolean } {
  try {
    return { value: JSON.parse(text) as unknown };
  } catch {
    return { refused: true };
  }
}

/** A random JSON value of strings with quotes and escapes, numbers, literals, lists and records. */
function randomValue(random: () => number, depth: number): unknown {
  const kind = Math.floor(random() * (depth > 4 ? 4 : 6));
  if (kind === 0) return Math.round((random() - 0.5) * 1e6) / 100;
  if (kind === 1) return ['', 'a"b', 'c\\', '\u2028é😀', '\\"', '__proto__', 'x'.repeat(20)][Math.floor(random() * 7)];
  if (kind === 2) return [true, false, null][Math.floor(random() * 3)];
  if (kind === 3) return -0;
  if (kind === 4) return Array.from({ length: Math.floor(random() * 12) }, () => randomValue(random, depth + 1));
  const record: Record<string, unknown> = {};
  for (let k = Math.floor(random() * 8); k > 0; k--) record[['a', 'b"', 'c\\d', 'é', `k${k}`][Math.floor(random() * 5)]] = randomValue(random, depth + 1);
  return record;
}

function seeded(seed: number): () => number {
  let state = seed;
  return () => ((state = (state * 1103515245 + 12345) % 2147483648) / 2147483648);
}

/** The text of a value with white space of every kind JSON allows between its tokens. */
function spaced(value: unknown, random: () => number): string {
  return JSON.stringify(value, null, ' ').replace(/\n/g, () => ['\n', '\r\n', '\t\n', ' '][Math.floor(random() * 4)]);
}

describe('parseJsonInSlices', () => {
  it('gives what JSON.parse gives for random values, whatever their size against a slice', async () => {
    const random = seeded(7);
    for (let round = 0; round < 300; round++) {
      const text = round % 2 === 0 ? JSON.stringify(randomValue(random, 0)) : spaced(randomValue(random, 0), random);
      for (const leafChars of [1, 8, 64, 1 << 16]) expect((await sliced(text, leafChars)).value, text).toEqual(JSON.parse(text));
    }
  });

  it('refuses what JSON.parse refuses and reads what it reads, for every damaged copy of a text', async () => {
    const random = seeded(11);
    const damage = ['', ',', ']', '}', '[', '{', '"', ':', '\\', 'x', ' ', '1'];
    for (let round = 0; round < 60; round++) {
      const text = JSON.stringify(randomValue(random, 2));
      for (let k = 0; k < 6; k++) {
        const at = Math.floor(random() * (text.length + 1));
        const damaged = text.slice(0, at) + damage[Math.floor(random() * damage.length)] + text.slice(at + Math.floor(random() * 2));
        const expected = plain(damaged);
        const got = await sliced(damaged);
        expect(got.refused !== undefined, damaged).toBe(expected.refused === true);
        if (!expected.refused) expect(got.value, damaged).toEqual(expected.value);
      }
    }
  });

  it.each([
    ['an empty text', ''],
    ['text after the value', '[1,2] 3'],
    ['a list with a trailing comma', '[1,2,]'],
    ['a record with a trailing comma', '{"a":1,}'],
    ['a key that is no text', '{a:1}'],
    ['a missing colon', '{"a" 1}'],
    ['an unterminated text', '["abc]'],
    ['a list that never closes', '[[1,2],[3'],
    ['a mismatched close', '[{"a":[1,2}]]'],
    ['white space JSON does not allow', '[1,\u00a02]'],
  ])('refuses %s', async (_, text) => {
    expect(plain(text).refused).toBe(true);
    expect((await sliced(text)).refused).toMatch(/^SyntaxError: /);
  });

  it('keeps "__proto__" a plain key, and the first place of a key given twice with its last value, as JSON.parse does', async () => {
    const text = '{"__proto__":{"polluted":true},"a":[1,{"__proto__":[2]}],"b":1,"a":"again"}';
    const { value } = await sliced(text);
    expect(Object.getPrototypeOf(value)).toBe(Object.prototype);
    expect(Object.keys(value as object)).toEqual(Object.keys(JSON.parse(text) as object));
    expect(value).toEqual(JSON.parse(text));
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it('reads a request of megabytes in many slices', async () => {
    const pixels = Array.from({ length: 100_000 }, (_, k) => ({ x: k % 512, y: k >> 9, color: '#c81e28' }));
    const text = JSON.stringify({ id: 1, method: 'callTool', params: { name: 'ulo_apply_ops', args: { ops: [{ op: 'drawPixels', pixels }] } } });
    let slices = 0;
    const value = await parseJsonInSlices(text, { sliceMs: 0, nextSlice: async () => void slices++ });
    expect(value).toEqual(JSON.parse(text));
    expect(slices).toBeGreaterThan(10);
  });
});
