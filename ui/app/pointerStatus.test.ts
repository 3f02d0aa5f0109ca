import { describe, expect, it } from 'vitest';
import { PointerStatus } from './pointerStatus';

describe('PointerStatus', () => {
  it('tells its readers only when the pixel under the pointer or the drag size changes', () => {
    const status = new PointerStatus();
    let told = 0;
    status.subscribe(() => told++);
    status.setHover({ x: 1, y: 2 });
    status.setHover({ x: 1, y: 2 });
    status.setSelectionDrag({ w: 3, h: 4 });
    status.setSelectionDrag({ w: 3, h: 4 });
    status.setHover(null);
    status.setHover(null);
    expect(told).toBe(3);
    expect(status.getSnapshot()).toEqual({ hover: null, selectionDrag: { w: 3, h: 4 } });
  });

  it('keeps the same snapshot while nothing changes, so a reader does not re-render', () => {
    const status = new PointerStatus();
    status.setHover({ x: 5, y: 5 });
    const before = status.getSnapshot();
    status.setHover({ x: 5, y: 5 });
    expect(status.getSnapshot()).toBe(before);
  });

  it('stops telling a reader that unsubscribed', () => {
    const status = new PointerStatus();
    let told = 0;
    const unsubscribe = status.subscribe(() => told++);
    unsubscribe();
    status.setHover({ x: 0, y: 0 });
    expect(told).toBe(0);
  });
});
