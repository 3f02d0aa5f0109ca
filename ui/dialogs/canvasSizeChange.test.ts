import { describe, expect, it } from 'vitest';
import { canvasSizeChange } from './canvasSizeChange';

const size32 = { width: 32, height: 32 };

describe('canvasSizeChange', () => {
  it.each([
    ['centred 40 × 20', '40', '20', 'c', { kind: 'resize', width: 40, height: 20, offsetX: 4, offsetY: -6 }],
    ['top left keeps the picture in place', '40', '20', 'nw', { kind: 'resize', width: 40, height: 20, offsetX: 0, offsetY: 0 }],
    ['bottom right moves it by the whole growth', '40', '20', 'se', { kind: 'resize', width: 40, height: 20, offsetX: 8, offsetY: -12 }],
    ['an odd growth at the centre truncates toward zero', '35', '29', 'c', { kind: 'resize', width: 35, height: 29, offsetX: 1, offsetY: -1 }],
    ['500 is clamped to 200', '500', '32', 'nw', { kind: 'resize', width: 200, height: 32, offsetX: 0, offsetY: 0 }],
    ['0 and fractions round into 1..200', '0', '12.6', 'nw', { kind: 'resize', width: 1, height: 13, offsetX: 0, offsetY: 0 }],
    ['a cleared field does nothing', '', '20', 'c', { kind: 'nothing' }],
    ['blanks count as cleared', '40', '  ', 'c', { kind: 'nothing' }],
    ['a word does nothing', 'big', '20', 'c', { kind: 'nothing' }],
    ['the same size only closes', '32', '32.2', 'c', { kind: 'unchanged' }],
  ] as const)('%s', (_case, width, height, anchor, expected) => {
    expect(canvasSizeChange(size32, width, height, anchor)).toEqual(expected);
  });
});
