import { describe, expect, it } from 'vitest';
import { renderedColumns, renderedRows } from './renderedWindow';

describe('rendered window', () => {
  it('builds a first batch before the area is measured', () => {
    const unmeasured = { top: 0, h: 0, left: 0, w: 0 };
    expect(renderedRows(200, unmeasured, 34)).toEqual({ first: 0, last: 39 });
    expect(renderedColumns(1000, unmeasured, 186)).toEqual({ first: 0, last: 59 });
    expect(renderedRows(0, unmeasured, 34)).toEqual({ first: 0, last: -1 });
  });

  it('builds only the rows and columns in view plus four each side, in a 1000 × 200 document', () => {
    const viewport = { top: 34 + 38 * 100, h: 190, left: 186 + 40 * 500, w: 800 };
    expect(renderedRows(200, viewport, 34)).toEqual({ first: 96, last: 109 });
    expect(renderedColumns(1000, viewport, 186)).toEqual({ first: 496, last: 524 });
  });

  it('clamps to the grid at both ends', () => {
    expect(renderedRows(3, { top: 0, h: 500, left: 0, w: 0 }, 34)).toEqual({ first: 0, last: 2 });
    expect(renderedColumns(10, { top: 0, h: 0, left: 0, w: 300 }, 186)).toEqual({ first: 0, last: 7 });
  });
});
