import { describe, expect, it } from 'vitest';
import { wrapCoord } from '../core/raster/tileWrap';
import { previewLayout, sliceFit, tileRepeats, viewPointToContent, zoomForEdgeDrag } from './floatViewGeometry';
import { rgbaPixelColor } from './referencePixelColor';

const plain = { rot: 0, flipH: false, flipV: false };

describe('preview geometry', () => {
  it('lets a zoomed preview that keeps its box pan its overflow plus a quarter of the box', () => {
    // 16 × 16 at zoom 4 in a 32 × 48 box: overflow (64 − 32)/2 = 16, plus 8; none vertically beyond (64 − 48)/2 + 12.
    const layout = previewLayout({ width: 16, height: 16, rx: 1, ry: 1, zoom: 4, rot: 0, viewW: 32, viewH: 48, panX: 100, panY: -100 });
    expect(layout).toMatchObject({ dw: 64, dh: 64, bw: 32, bh: 48, panX: 24, panY: -20, pannable: true });
    const fits = previewLayout({ width: 16, height: 8, rx: 3, ry: 1, zoom: 2, rot: 1, panX: 5 });
    expect(fits).toMatchObject({ dw: 16, dh: 96, bw: 32, bh: 96, panX: 0, pannable: false });
  });

  it('maps a press on a turned, mirrored or tiled view back to the document pixel', () => {
    // Where the drawing puts the centre of pixel (0, 2) of an 8 × 8 picture (turned, then mirrored),
    // relative to the box centre: every orientation must find that pixel again.
    const cases: [view: typeof plain, px: number, py: number][] = [
      [plain, -3.5, -1.5],
      [{ ...plain, flipH: true }, 3.5, -1.5],
      [{ ...plain, flipV: true }, -3.5, 1.5],
      [{ ...plain, rot: 1 }, 1.5, -3.5],
      [{ ...plain, rot: 2 }, 3.5, 1.5],
      [{ ...plain, rot: 3 }, -1.5, 3.5],
      [{ ...plain, rot: 1, flipH: true }, -1.5, -3.5],
    ];
    for (const [view, px, py] of cases) expect(viewPointToContent(px, py, { ...view, zoom: 1 }, 8, 8)).toEqual({ x: 0, y: 2 });
    // A tile "x" view repeats the 8-wide document three times: the left copy's pixel 2 is the document's 2.
    const { rx, ry } = tileRepeats('x', undefined);
    expect([rx, ry]).toEqual([3, 1]);
    const left = viewPointToContent(-12 * 2 + 2 * 2 + 1, 0, { ...plain, zoom: 2 }, 8 * rx, 8 * ry);
    expect(left.x).toBe(2);
    const middle = viewPointToContent(-4 * 2 + 2 * 2 + 1, 0, { ...plain, zoom: 2 }, 8 * rx, 8 * ry);
    expect(wrapCoord(middle.x, 8)).toBe(2);
    expect(tileRepeats('both', false)).toEqual({ rx: 1, ry: 1 });
  });

  it('frames a slice by moving its centre, as the view shows it, into the middle of the box', () => {
    const doc = { width: 32, height: 16 };
    const corner = { x: 0, y: 0, w: 8, h: 8 };
    const cases: [view: typeof plain, panX: number, panY: number][] = [
      [plain, 24, 8],
      [{ ...plain, rot: 1 }, -8, 24],
      [{ ...plain, rot: 2 }, -24, -8],
      [{ ...plain, flipH: true }, -24, 8],
    ];
    for (const [view, panX, panY] of cases) expect(sliceFit(corner, doc, { ...view, zoom: 2 })).toEqual({ w: 32, h: 32, panX, panY });
    expect(sliceFit({ x: 4, y: 2, w: 24, h: 20 }, doc, { ...plain, zoom: 3 })).toMatchObject({ w: 72, h: 60 });
  });

  it('zooms a window by its edges, snapping near whole zooms', () => {
    const base = { effW: 50, effH: 40, zoom0: 2, minZoom: 0.05, maxZoom: 8, detent: 0.08 };
    // Dragging the west edge 1.5 px left on a 50-wide picture gives 2.03, which snaps to 2.
    expect(zoomForEdgeDrag({ ...base, edge: 'w', dx: -1.5, dy: 0 })).toBe(2);
    expect(zoomForEdgeDrag({ ...base, edge: 'w', dx: -50, dy: 0 })).toBe(3);
    expect(zoomForEdgeDrag({ ...base, edge: 'e', dx: -25, dy: 0 })).toBe(1.5);
    // A corner follows the larger movement.
    expect(zoomForEdgeDrag({ ...base, edge: 'se', dx: 5, dy: 20 })).toBe(2.5);
    expect(zoomForEdgeDrag({ ...base, edge: 'n', dx: 0, dy: 1000 })).toBe(0.05);
  });

  it('reads a reference pixel by its red, green and blue, ignoring clear pixels', () => {
    const rgba = new Uint8Array([10, 200, 30, 128, 1, 2, 3, 0]);
    expect(rgbaPixelColor(rgba, 2, 1, 0, 0)).toBe('#0ac81e');
    expect(rgbaPixelColor(rgba, 2, 1, 1, 0)).toBeNull();
    expect(rgbaPixelColor(rgba, 2, 1, 2, 0)).toBeNull();
  });
});
