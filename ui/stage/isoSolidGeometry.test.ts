import { describe, expect, it } from 'vitest';
import {
  isoBlockExtent,
  isoCubeChamfer,
  isoRatioFor,
  isoSolidSize,
  isoSolidSpec,
  snapToIsoLattice,
} from './isoSolidGeometry';

describe('iso solid geometry', () => {
  it.each([
    { ratio: [2, 1], found: [2, 1] },
    { ratio: [3, 1], found: [3, 1] },
    { ratio: [1, 1], found: [1, 1] },
    { ratio: [2, 2], found: null },
    { ratio: [4, 2], found: null },
  ])('ratio $ratio is supported as $found', ({ ratio: [w, h], found }) => {
    expect(isoRatioFor(w, h)).toEqual(found);
  });

  it.each([
    { unit: 2, dx: 0, dy: -4, a: 2, b: 2, why: 'straight up grows both sides' },
    { unit: 2, dx: 8, dy: -4, a: 4, b: 1, why: 'up and right grows a' },
    { unit: 2, dx: -8, dy: -4, a: 1, b: 4, why: 'up and left grows b' },
    { unit: 2, dx: 0, dy: 6, a: 1, b: 1, why: 'down keeps one unit each' },
    { unit: 2, dx: 2, dy: -2, a: 2, b: 1, why: '(2 + 1) / 2 rounds half up' },
    { unit: 1, dx: 1, dy: 0, a: 1, b: 1, why: '−0.5 rounds to 0, then at least 1' },
    { unit: 3, dx: -3, dy: -6, a: 3, b: 4, why: 'halves go toward +∞: 2.5 → 3, 3.5 → 4' },
  ])('a drag of ($dx, $dy) with unit $unit gives a = $a, b = $b: $why', ({ unit, dx, dy, a, b }) => {
    expect(isoBlockExtent(unit, dx, dy)).toEqual({ a, b });
  });

  it('sizes a box from its sides and a round solid from its longer side', () => {
    expect(isoSolidSize('cube', 2, { a: 2, b: 2 }, 1)).toEqual({ w: 4, d: 4, h: 1 });
    expect(isoSolidSize('cylinder', 2, { a: 3, b: 1 }, 5)).toEqual({ dia: 12, h: 5 });
    expect(isoSolidSize('cone', 3, { a: 1, b: 2 }, 7)).toEqual({ dia: 12, h: 7 });
  });

  it.each([
    { unit: 2, size: { w: 8, d: 4 }, chamfer: 5, cut: null, why: 'the short side leaves no room' },
    { unit: 2, size: { w: 8, d: 8 }, chamfer: 5, cut: 2, why: 'two units asked, one fits' },
    { unit: 2, size: { w: 16, d: 16 }, chamfer: 5, cut: 4, why: 'whole units only' },
    { unit: 2, size: { w: 16, d: 16 }, chamfer: 1, cut: null, why: 'less than a unit' },
    { unit: 1, size: { w: 4, d: 6 }, chamfer: 64, cut: 1, why: 'the shorter side bounds it' },
  ])('chamfer $chamfer on $size.w × $size.d with unit $unit: $cut ($why)', ({ unit, size, chamfer, cut }) => {
    expect(isoCubeChamfer(unit, size, chamfer)).toBe(cut);
  });

  it('describes a dragged solid as the drawing op takes it, its chamfer only when it has one', () => {
    const drag = { anchor: { x: 10, y: 20 }, cursor: { x: 10, y: 12 }, height: null };
    expect(isoSolidSpec('cube', drag, [2, 1], 2)).toEqual({
      shape: 'cube',
      x: 10,
      y: 20,
      size: { w: 8, d: 8, h: 1 },
      ratio: [2, 1],
      chamfer: 2,
    });
    expect(isoSolidSpec('cone', { ...drag, height: 6 }, [2, 1], 2)).toEqual({
      shape: 'cone',
      x: 10,
      y: 20,
      size: { dia: 16, h: 6 },
      ratio: [2, 1],
    });
  });

  it.each([
    { point: [0, 0], snapped: [0, 0] },
    { point: [7, 1], snapped: [8, 4] },
    { point: [9, 3], snapped: [8, 4] },
    { point: [4, 2], snapped: [8, 4], why: 'a tie between vertices goes toward +∞' },
    { point: [-7, 3], snapped: [-8, 4] },
    { point: [-5, 1], snapped: [0, 0] },
    { point: [3, 7], snapped: [0, 8] },
  ])('snaps $point to the iso vertex $snapped (tile 16, 2:1)', ({ point: [x, y], snapped }) => {
    const result = snapToIsoLattice(x, y, 16, 2, 1);
    expect([result.x, result.y]).toEqual(snapped);
  });

  it('leaves a point alone when the diamonds have no size', () => {
    expect(snapToIsoLattice(3, 4, 0, 2, 1)).toEqual({ x: 3, y: 4 });
    expect(snapToIsoLattice(3, 4, 16, 2, 0)).toEqual({ x: 3, y: 4 });
  });
});
