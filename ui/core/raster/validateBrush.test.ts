import { describe, expect, it } from 'vitest';
import { validateBrush } from './validateBrush';

const custom = (fields: Record<string, unknown>) => ({
  kind: 'custom',
  w: 2,
  h: 1,
  cells: ['#000000', null],
  mode: 'mask',
  ...fields,
});

describe('validateBrush', () => {
  it.each([
    [{ kind: 'round', size: 1 }],
    [{ kind: 'square', size: 64 }],
    [custom({})],
    [custom({ cells: ['transparent', null], mode: 'colors' })],
  ])('accepts %j', (brush) => {
    expect(validateBrush(brush)).toBeNull();
  });

  it.each([
    [
      { kind: 'pattern', brushId: 'brush-7' },
      `unresolved brush reference: resolve brushId "brush-7" to an inline {kind:'custom'} brush before applying`,
    ],
    [custom({ w: 0 }), 'custom brush size must be 1..64 per side, got: 0x1'],
    [custom({ h: 65, mode: 'bad' }), 'custom brush size must be 1..64 per side, got: 2x65'],
    [custom({ cells: ['#000000'] }), 'custom brush cells must be w*h entries (2), got: 1'],
    [custom({ cells: 'ab' }), 'custom brush cells must be w*h entries (2), got: string'],
    [custom({ cells: null }), 'custom brush cells must be w*h entries (2), got: null'],
    [custom({ cells: ['#000000', 3] }), 'custom brush cells must be hex color strings or null (transparent)'],
    [custom({ cells: [null, null], mode: 'bad' }), 'custom brush has no opaque cells'],
    [custom({ mode: 'paint' }), "custom brush mode must be 'colors' or 'mask', got: paint"],
    [{ kind: 'star', size: 3 }, 'unknown brush kind: star'],
    [null, 'unknown brush kind: undefined'],
    [{ kind: 'round', size: 2.5 }, 'brush size must be an integer in 1..64, got: 2.5'],
    [{ kind: 'square', size: 0 }, 'brush size must be an integer in 1..64, got: 0'],
    [{ kind: 'round' }, 'brush size must be an integer in 1..64, got: undefined'],
  ])('refuses %j', (brush, message) => {
    expect(validateBrush(brush)).toBe(message);
  });
});
