import { describe, expect, it } from 'vitest';
import { evaluateFieldExpression } from './evaluateFieldExpression';

describe('evaluateFieldExpression', () => {
  it.each([
    ['12', 12],
    ['+10', 50],
    ['+ 10', 50],
    ['*2', 80],
    ['-3', 37],
    ['/2', 20],
    ['/0', null],
    ['3-5', -2],
    ['-3*2', -6],
    ['-3 * 2', -6],
    ['10/4', 2.5],
    ['6/0', null],
    ['  7  ', 7],
    ['.5', 0.5],
    ['-.5', 39.5],
    ['5.', null],
    ['1e3', null],
    ['abc', null],
    ['', null],
    ['   ', null],
    ['--3', null],
    ['3-', null],
    ['+-3', null],
    ['1+2+3', null],
  ])('"%s" with value 40 gives %s', (text, expected) => {
    expect(evaluateFieldExpression(text, 40)).toBe(expected);
  });

  it.each([
    ['150%', 32, 48],
    ['50 %', 32, 16],
    ['-50%', 32, null],
    ['10*2%', 50, 10],
    ['+10%', 32, null],
    ['*2%', 32, null],
    ['%', 32, null],
    [' % ', 32, null],
    ['150%', undefined, null],
    ['150%', Number.NaN, null],
    ['150%', Number.POSITIVE_INFINITY, null],
  ])('"%s" with percent base %s gives %s', (text, percentBase, expected) => {
    expect(evaluateFieldExpression(text, 40, { percentBase })).toBe(expected);
  });

  it('refuses results that are not finite', () => {
    const huge = '9'.repeat(400);
    expect(evaluateFieldExpression(huge, 0)).toBeNull();
    expect(evaluateFieldExpression(`*${huge}`, 2)).toBeNull();
  });
});
