import { describe, expect, it } from 'vitest';
import { columnUnderPointer, rowUnderPointer, type ScrollAreaBox } from './gridPointer';

describe('grid pointer', () => {
  const box: ScrollAreaBox = { innerLeft: 100, innerTop: 50, innerWidth: 600, innerHeight: 300, scrollLeft: 80, scrollTop: 38 };

  it('finds the column under x after the scroll, holding x inside the visible columns', () => {
    // Grid left = 100 - 80 = 20; column 0 starts at 20 + 186.
    expect(columnUnderPointer(20 + 186 + 40 * 7 + 5, box, 186, 50)).toBe(7);
    // Left of the visible columns: the first visible one (scrolled by 80 = two columns).
    expect(columnUnderPointer(0, box, 186, 50)).toBe(2);
    expect(columnUnderPointer(5000, box, 186, 50)).toBe(Math.floor((699 - 20 - 186) / 40));
    expect(columnUnderPointer(5000, box, 186, 3)).toBeNull();
  });

  it('finds the row under y below the header', () => {
    expect(rowUnderPointer(50 - 38 + 34 + 38 * 3 + 1, box, 34, 10)).toBe(3);
    expect(rowUnderPointer(0, box, 34, 10)).toBe(1);
    expect(rowUnderPointer(5000, box, 34, 4)).toBeNull();
  });
});
