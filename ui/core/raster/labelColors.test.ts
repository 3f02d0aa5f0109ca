import { describe, expect, it } from 'vitest';
import { labelColorForKey, labelColorValues, labelKeyForColor, nearestLabelColor } from './labelColors';

describe('label colours', () => {
  it('map keys and colours both ways, colours in any case', () => {
    expect(labelColorForKey('violet')).toBe('#8E4EC6');
    expect(labelColorForKey('pink')).toBeUndefined();
    expect(labelKeyForColor('#e5484d')).toBe('red');
    expect(labelKeyForColor('#123456')).toBeUndefined();
    expect(labelColorValues).toHaveLength(7);
  });

  it.each([
    ['a mid grey', [128, 128, 128], '#8B8D98'],
    ['near black', [10, 0, 0], '#8B8D98'],
    ['pure red', [255, 0, 0], '#E5484D'],
    ['pure green', [0, 200, 0], '#30A46C'],
    ['pure blue', [0, 0, 255], '#3E63DD'],
    ['the orange label itself', [0xf7, 0x6b, 0x15], '#F76B15'],
  ])('gives %s the nearest label', (_, [r, g, b], expected) => {
    expect(nearestLabelColor(r, g, b)).toBe(expected);
  });
});
