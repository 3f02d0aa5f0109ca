import { describe, expect, it } from 'vitest';
import { cellsInView, regionHolds, regionOverlap } from './cellRegion';
import { clampCell, pointerCell } from './pointerCell';

describe('pointer positions as cells', () => {
  it.each([
    { client: [100, 50], origin: [100, 50], size: 1, cell: [0, 0] },
    { client: [101.5, 51.5], origin: [101.5, 51.5], size: 2, cell: [0, 0], why: 'a 1.5 px border is not a cell' },
    { client: [103.4, 53.4], origin: [101.5, 51.5], size: 2, cell: [0, 0] },
    { client: [103.5, 53.5], origin: [101.5, 51.5], size: 2, cell: [1, 1] },
    { client: [99.9, 49.9], origin: [100, 50], size: 1, cell: [-1, -1], why: 'left of and above the canvas' },
    { client: [100 + 16 * 5 + 8, 50 + 16 * 7 + 8], origin: [100, 50], size: 16, cell: [5, 7] },
    { client: [100 + 40 * 32, 50], origin: [100, 50], size: 40, cell: [32, 0], why: 'past the right edge' },
  ])('$client over a canvas at $origin, zoom $size: cell $cell', ({ client, origin, size, cell }) => {
    const found = pointerCell(client[0], client[1], { x: origin[0], y: origin[1] }, size);
    expect([found.x, found.y]).toEqual(cell);
  });

  it('measures the pointer from the middle of its cell', () => {
    expect(pointerCell(13, 20, { x: 0, y: 0 }, 8)).toMatchObject({ x: 1, y: 2, offsetX: 1, offsetY: 0 });
    expect(pointerCell(8, 16, { x: 0, y: 0 }, 8)).toMatchObject({ offsetX: -4, offsetY: -4 });
  });

  it('clamps cells to the canvas', () => {
    expect(clampCell({ x: -3, y: 40 }, 32, 16)).toEqual({ x: 0, y: 15 });
    expect(clampCell({ x: 5, y: 6 }, 32, 16)).toEqual({ x: 5, y: 6 });
  });
});

describe('the cells a view shows', () => {
  const view = (left: number, top: number, width: number, height: number) => ({ left, top, width, height });
  it.each([
    {
      why: 'a view over the whole small canvas',
      view: view(-300, -200, 1000, 800),
      size: 16,
      grid: [32, 32],
      region: { x: 0, y: 0, width: 32, height: 32 },
    },
    {
      why: 'a view inside a large canvas, partial cells counted in',
      view: view(1005, 2000, 900, 500),
      size: 40,
      grid: [200, 200],
      region: { x: 25, y: 50, width: 23, height: 13 },
    },
    {
      why: 'a view past the right edge',
      view: view(7900, 0, 900, 500),
      size: 40,
      grid: [200, 200],
      region: { x: 197, y: 0, width: 3, height: 13 },
    },
    {
      why: 'a view that misses the canvas',
      view: view(9000, 0, 900, 500),
      size: 40,
      grid: [200, 200],
      region: { x: 0, y: 0, width: 0, height: 0 },
    },
  ])('$why', ({ view: box, size, grid, region }) => {
    expect(cellsInView(box, { x: 0, y: 0 }, size, grid[0], grid[1], 0)).toEqual(region);
  });

  it('grows by the margin and follows a grid whose origin lies left of the canvas', () => {
    // Two rings of a 200-wide canvas at zoom 40: the ring starts 16,000 px left of the canvas.
    const region = cellsInView(view(8000, 0, 800, 400), { x: -16000, y: 0 }, 40, 1000, 200, 200);
    expect(region).toEqual({ x: 595, y: 0, width: 30, height: 15 });
  });

  it('keeps the painted region no larger than the view however large the zoom and canvas', () => {
    const region = cellsInView(view(123456, 98765, 1200, 900), { x: 0, y: 0 }, 40, 4096, 4096, 256);
    expect(region.width * 40).toBeLessThanOrEqual(1200 + 2 * 256 + 2 * 40);
    expect(region.height * 40).toBeLessThanOrEqual(900 + 2 * 256 + 2 * 40);
  });

  it('tells whether a region holds another and where two meet', () => {
    const outer = { x: 10, y: 10, width: 20, height: 20 };
    expect(regionHolds(outer, { x: 10, y: 10, width: 20, height: 20 })).toBe(true);
    expect(regionHolds(outer, { x: 29, y: 10, width: 2, height: 1 })).toBe(false);
    expect(regionHolds(outer, { x: 0, y: 0, width: 0, height: 0 })).toBe(true);
    expect(regionOverlap(outer, { x: 25, y: 0, width: 100, height: 15 })).toEqual({ x: 25, y: 10, width: 5, height: 5 });
    expect(regionOverlap(outer, { x: 30, y: 10, width: 5, height: 5 }).width).toBe(0);
  });
});
