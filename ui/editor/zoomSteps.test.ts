import { describe, expect, it } from 'vitest';
import { fitZoom, stepZoom, zoomToRect } from './zoomSteps';

describe('stepZoom', () => {
  it.each<[number, number, number]>([
    [16, 1, 32],
    [16, -1, 8],
    [3, -1, 2],
    [3, 1, 4],
    [1, -1, 1],
    [2, -1, 1],
    [32, 1, 40],
    [40, -1, 32],
    [40, 1, 40],
    [6, 1, 8],
  ])('from %i in direction %i gives %i', (pixelSize, direction, expected) => {
    expect(stepZoom(pixelSize, direction)).toBe(expected);
  });

  it('keeps to the bounds it is given', () => {
    expect(stepZoom(4, -1, 4, 16)).toBe(4);
    expect(stepZoom(16, 1, 1, 20)).toBe(20);
  });
});

describe('fitZoom', () => {
  it.each<[string, [number, number, number, number], number]>([
    ['a 32 × 32 document in a 300 × 200 view', [300, 200, 32, 32], 6],
    ['a large document falls back to the minimum', [300, 200, 1000, 1000], 1],
    ['a tiny document stops at the maximum', [3000, 2000, 2, 2], 40],
    ['a view not yet measured', [0, 200, 32, 32], 1],
    ['an empty document', [300, 200, 0, 32], 1],
  ])('%s', (_name, [viewW, viewH, docW, docH], expected) => {
    expect(fitZoom(viewW, viewH, docW, docH)).toBe(expected);
  });
});

describe('zoomToRect', () => {
  it('fills the view with the dragged rectangle, centred on it', () => {
    expect(zoomToRect(400, 300, 10, 20, 30, 30)).toEqual({ pixelSize: 20, centerX: 20, centerY: 25 });
    expect(zoomToRect(400, 300, 30, 30, 10, 20)).toEqual({ pixelSize: 20, centerX: 20, centerY: 25 });
  });

  it('zooms a clicked pixel as far as the view allows, clamped to 40', () => {
    expect(zoomToRect(400, 300, 5, 5, 5, 5)).toEqual({ pixelSize: 40, centerX: 5, centerY: 5 });
    expect(zoomToRect(10, 8, 5, 5, 5, 5).pixelSize).toBe(16);
  });
});
