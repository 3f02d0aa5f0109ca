import { describe, expect, it } from 'vitest';
import { summarizeToolInput } from './summarizeToolInput';

describe('summarizeToolInput', () => {
  it.each([
    ['an empty object', {}],
    ['a list', [{ a: 1 }]],
    ['null', null],
    ['a string', 'fill'],
    ['a number', 3],
    ['nothing', undefined],
    ['a value JSON cannot hold', { size: 10n }],
  ])('summarizes %s to nothing', (_name, value) => {
    expect(summarizeToolInput(value)).toBe('');
  });

  it('shows a short object as its compact JSON', () => {
    expect(summarizeToolInput({ op: 'fill', at: [1, 2] })).toBe('{"op":"fill","at":[1,2]}');
  });

  it('keeps 120 characters whole and cuts 121 to 119 and an ellipsis', () => {
    const fitting = { t: 'x'.repeat(120 - 8) };
    expect(JSON.stringify(fitting)).toHaveLength(120);
    expect(summarizeToolInput(fitting)).toBe(JSON.stringify(fitting));

    const longer = { t: 'x'.repeat(121 - 8) };
    expect(JSON.stringify(longer)).toHaveLength(121);
    expect(summarizeToolInput(longer)).toBe(`${JSON.stringify(longer).slice(0, 119)}…`);
  });

  it('never cuts a character outside the basic plane in two', () => {
    const summary = summarizeToolInput({ t: '🎨'.repeat(200) });
    expect(Array.from(summary)).toHaveLength(120);
    expect(summary.endsWith('🎨…')).toBe(true);
  });
});
