import { describe, expect, it } from 'vitest';
import { openDockChip } from './openDockChip';

describe('openDockChip', () => {
  it.each<[string, string[], string[], string | null, string | null]>([
    ['the first panel on the first showing', [], ['layers', 'selection'], null, 'layers'],
    ['a panel that appears (the first slice)', ['layers', 'selection'], ['layers', 'selection', 'slice'], 'layers', 'slice'],
    ['a panel docked back', ['layers'], ['layers', 'slice'], 'layers', 'slice'],
    ['the open panel while it stays', ['layers', 'slice'], ['layers', 'slice', 'deformer'].slice(0, 2), 'slice', 'slice'],
    ['the first panel when the open one went (the last slice deleted)', ['layers', 'slice'], ['layers'], 'slice', 'layers'],
    ['the first remaining panel when the open one is detached', ['layers', 'selection', 'slice'], ['selection', 'slice'], 'layers', 'selection'],
    ['nothing when no panel is left', ['layers'], [], 'layers', null],
    ['the open panel when one that waits to be chosen appears (the first symbol)', ['layers', 'slice'], ['layers', 'slice', 'symbol'], 'layers', 'layers'],
    ['a panel that waits to be chosen once the open one goes', ['layers', 'symbol'], ['symbol'], 'layers', 'symbol'],
  ])('opens %s', (_case, previous, keys, open, expected) => {
    expect(openDockChip(previous, keys, open, new Set(['symbol']))).toBe(expected);
  });
});
