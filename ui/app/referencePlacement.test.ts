import { describe, expect, it } from 'vitest';
import { fittedPlacement, referencePlacement } from './referencePlacement';

const canvas = { width: 32, height: 16 };

describe('reference placements', () => {
  it('fits and centres an agent picture without its own numbers, at half strength', () => {
    expect(referencePlacement({}, canvas, { width: 8, height: 8 })).toEqual({
      x: 8,
      y: 0,
      scale: 2,
      opacity: 0.5,
      above: false,
      desaturate: false,
      visible: true,
    });
  });

  it.each([
    [{ scale: 0, opacity: 7 }, { scale: 2, opacity: 1 }],
    [{ scale: 1, x: -3, opacity: 0.01, above: true }, { scale: 1, x: -3, y: 4, opacity: 0.05, above: true }],
    [{ scale: Number.NaN, x: Infinity, desaturate: 'yes' }, { scale: 2, x: 8, desaturate: false }],
  ])('takes %j as %j', (args, expected) => {
    expect(referencePlacement(args, canvas, { width: 8, height: 8 })).toMatchObject(expected);
  });

  it('fits a picture turned a quarter by its turned sides', () => {
    expect(fittedPlacement(canvas, { width: 4, height: 16 }, 1)).toMatchObject({ scale: 2, x: 0, y: 4 });
  });
});
