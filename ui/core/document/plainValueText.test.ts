import { describe, expect, it } from 'vitest';
import { longList, nestedLists, nestedRecords } from './hostileValueFixtures';
import { jsonValueText, plainValueText, quotedValueLimit } from './plainValueText';

describe('plainValueText', () => {
  it.each<[unknown, string]>([
    [undefined, 'undefined'],
    [null, 'null'],
    ['layer-1', 'layer-1'],
    [0.1 + 0.2, '0.30000000000000004'],
    [1e21, '1e+21'],
    [-0, '0'],
    [NaN, 'NaN'],
    [Infinity, 'Infinity'],
    [true, 'true'],
    [[1, 'a'], '[1,"a"]'],
    [{ a: 1 }, '{"a":1}'],
  ])('shows %j as %s', (value, text) => {
    expect(plainValueText(value)).toBe(text);
  });

  it('cuts a long text short and marks the cut', () => {
    const text = plainValueText('x'.repeat(200_000));
    expect(text).toBe(`${'x'.repeat(quotedValueLimit)}\u2026`);
  });
});

describe('jsonValueText', () => {
  it.each<[string, unknown]>([
    ['a text', 'a "quoted" text'],
    ['non-finite numbers', [NaN, -Infinity, 1.5]],
    ['absent entries of a list', [undefined, () => 1, 2]],
    ['absent fields of a record', { a: undefined, b: 1, c: () => 1 }],
    ['a date through its toJSON', { at: new Date(Date.UTC(2024, 4, 1)) }],
    ['nested lists and records', { points: [{ x: 1, y: [2, { z: null }] }], kind: 'mesh' }],
    ['a byte buffer as JSON shows it', Uint8Array.of(1, 2)],
    ['an empty list and record', [[], {}]],
  ])('reads %s exactly as its JSON', (_, value) => {
    expect(jsonValueText(value)).toBe(JSON.stringify(value));
  });

  it('shows an absent value as undefined', () => {
    expect(jsonValueText(undefined)).toBe('undefined');
  });

  it.each<[string, unknown, string]>([
    ['a 5,000-deep list', nestedLists(5000), '[[[[[[[[[\u2026]]]]]]]]]'],
    ['a 5,000-deep record', nestedRecords(5000), '{"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":{\u2026}}}}}}}}}'],
  ])('shows %s to a bounded depth', (_, value, text) => {
    expect(jsonValueText(value)).toBe(text);
    expect(plainValueText(value)).toBe(text);
  });

  it('shows a record that holds itself to a bounded depth', () => {
    const looped: Record<string, unknown> = { id: 1 };
    looped.self = looped;
    expect(jsonValueText(looped)).toBe(`${'{"id":1,"self":'.repeat(8)}{\u2026}${'}'.repeat(8)}`);
  });

  it('shows only the start of a huge list, cut at the limit', () => {
    const text = jsonValueText(longList(100_000));
    expect(text).toHaveLength(quotedValueLimit + 1);
    expect(text.startsWith('[{"x":0},{"x":1},')).toBe(true);
    expect(text.endsWith('\u2026')).toBe(true);
  });

  it('cuts a long text inside a value', () => {
    const text = jsonValueText({ name: 'y'.repeat(100_000) });
    expect(text).toBe(`{"name":"${'y'.repeat(quotedValueLimit - 9)}\u2026`);
  });

  it('shows what it read before a field that cannot be read', () => {
    const value = {
      a: 1,
      get b(): number {
        throw new Error('unreadable');
      },
    };
    expect(jsonValueText(value)).toBe('{"a":1,"b":\u2026');
  });
});
