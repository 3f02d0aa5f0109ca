import { describe, expect, it } from 'vitest';
import { constrainShapeDrag } from './constrainShapeDrag';

const start = { x: 10, y: 10 };
const keys = (constrain: boolean, fromCenter: boolean) => ({ constrain, fromCenter });

describe('constrainShapeDrag', () => {
  it.each([
    ['a free drag as it is', 'rect', { x: 14, y: 7 }, keys(false, false), [10, 10, 14, 7]],
    ['a line over twice as wide as high: flat', 'line', { x: 15, y: 12 }, keys(true, false), [10, 10, 15, 10]],
    ['a line over twice as high as wide: upright', 'line', { x: 8, y: 3 }, keys(true, false), [10, 10, 10, 3]],
    ['a line in between: 45° with its own signs', 'line', { x: 6, y: 16 }, keys(true, false), [10, 10, 4, 16]],
    ['a rect: a square of the larger side', 'rect', { x: 13, y: 4 }, keys(true, false), [10, 10, 16, 4]],
    ['an ellipse with no height: a square downward', 'ellipse', { x: 6, y: 10 }, keys(true, false), [10, 10, 6, 14]],
    ['a drag from the centre', 'rect', { x: 13, y: 8 }, keys(false, true), [7, 12, 13, 8]],
    ['a square from the centre', 'ellipse', { x: 12, y: 15 }, keys(true, true), [5, 5, 15, 15]],
  ])('gives %s', (_, shape, end, held, [x0, y0, x1, y1]) => {
    expect(constrainShapeDrag(shape, start, end, held)).toEqual({ x0, y0, x1, y1 });
  });
});
