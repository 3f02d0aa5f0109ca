import { describe, expect, it } from 'vitest';
import type { Quad } from '../core/document/deformer';
import { noModifiers } from './pointerModifiers';
import { dragTransform, handleCursor, type TransformDragStart } from './transformDrag';

const square: Quad = [
  { x: 0, y: 0 },
  { x: 4, y: 0 },
  { x: 4, y: 4 },
  { x: 0, y: 4 },
];
const centre = { x: 2, y: 2 };
const shift = { ...noModifiers, shift: true };

function start(grip: TransformDragStart['grip'], press = { x: 0, y: 0 }): TransformDragStart {
  return { grip, corners: square, pivot: centre, press };
}

// Adding 0 turns a rounded -0 into 0, which a deep comparison tells apart.
const rounded = (quad: Quad) => quad.map(({ x, y }) => [Math.round(x * 1e6) / 1e6 + 0, Math.round(y * 1e6) / 1e6 + 0]);

describe('transform overlay drags', () => {
  it('rotates about the pivot by the angle swept since the press; Shift lands on multiples of 45°', () => {
    const quarter = dragTransform(start({ kind: 'rotate' }, { x: 6, y: 2 }), { x: 2, y: 6 }, noModifiers);
    expect(rounded(quarter.corners)).toEqual([[4, 0], [4, 4], [0, 4], [0, 0]]);
    // 30° from the press snaps to 45°, 20° snaps back to 0°.
    const near = (degrees: number) => ({ x: 2 + 4 * Math.cos((degrees * Math.PI) / 180), y: 2 + 4 * Math.sin((degrees * Math.PI) / 180) });
    const snapped = dragTransform(start({ kind: 'rotate' }, { x: 6, y: 2 }), near(30), shift);
    expect(snapped.corners[1].x - 2).toBeCloseTo(2 * Math.SQRT2, 6);
    expect(rounded(dragTransform(start({ kind: 'rotate' }, { x: 6, y: 2 }), near(20), shift).corners)).toEqual(rounded(square));
  });

  it('moves the body with the pivot; Shift keeps only the larger component', () => {
    const moved = dragTransform(start({ kind: 'body' }), { x: 3, y: 1 }, shift);
    expect(moved.corners[0]).toEqual({ x: 3, y: 0 });
    expect(moved.pivot).toEqual({ x: 5, y: 2 });
  });

  it('puts the pivot on the nearest half pixel and leaves the corners', () => {
    expect(dragTransform(start({ kind: 'pivot' }), { x: 1.3, y: 2.8 }, noModifiers)).toEqual({ corners: square, pivot: { x: 1.5, y: 3 } });
  });

  it('picks the resize cursor from the handle direction seen from the centre', () => {
    expect([
      handleCursor({ x: 4, y: 2 }, square),
      handleCursor({ x: 4, y: 4 }, square),
      handleCursor({ x: 2, y: 0 }, square),
      handleCursor({ x: 4, y: 0 }, square),
      handleCursor({ x: 0, y: 2 }, square),
    ]).toEqual(['ew-resize', 'nwse-resize', 'ns-resize', 'nesw-resize', 'ew-resize']);
  });
});
