import { describe, expect, it } from 'vitest';
import { validateRampIndices } from './validateRampIndices';

const document = { palette: { colors: [0, 1, 2, 3] } };

describe('validateRampIndices', () => {
  it('accepts distinct opaque slots in any order', () => {
    expect(validateRampIndices(document, [3, 1, 2])).toBeNull();
  });

  it.each([
    ['not a list', 'x', 'ramp needs at least 2 palette indices'],
    ['one entry', [1], 'ramp needs at least 2 palette indices'],
    ['a slot past the palette', [1, 4], 'palette index out of range: 4'],
    ['a fraction', [1, 1.5], 'palette index out of range: 1.5'],
    ['a text entry', [1, '2'], 'palette index out of range: 2'],
    ['the transparent slot before a repeat', [3, 0, 3], 'ramp cannot contain index 0 (the reserved transparent slot)'],
    ['a repeat', [2, 3, 2], 'duplicate index in ramp: 2'],
  ])('refuses %s', (_, indices, message) => {
    expect(validateRampIndices(document, indices)).toBe(message);
  });
});
