import { describe, expect, it } from 'vitest';
import type { PlacedReference } from '../core/document/floatingViews';
import {
  addFloat,
  addImageFloat,
  addTerrainFloat,
  clearReference,
  closeFloat,
  defaultImageViewZoom,
  defaultPreviewZoom,
  defaultTerrainViewZoom,
  flipFloat,
  flipFloatDiag,
  focusFloat,
  isFloatOnScreen,
  moveFloat,
  placeFloat,
  placeReference,
  placedImageOf,
  pruneFloats,
  pruneTerrainFloats,
  rotateFloat,
  setFloatSync,
  setFloatVariant,
  setFloatZoom,
  stackedFloats,
  toggleFloatPin,
  type FloatList,
  type ImageFloatView,
} from './floatWindowModel';

const picture = (width: number, height: number) => ({ width, height }) as HTMLCanvasElement;
const placement: PlacedReference = { x: 0, y: 0, scale: 1, opacity: 0.5, above: false, desaturate: false, visible: true };
const last = (list: FloatList) => list[list.length - 1];

describe('float window model', () => {
  it('turns a mirrored view the way the user asked and keeps rot in 0..3', () => {
    const cases: [flipH: boolean, flipV: boolean, delta: number, rot: number][] = [
      [false, false, 1, 1],
      [true, false, 1, 3],
      [false, true, -1, 1],
      [true, true, -1, 3],
    ];
    for (const [flipH, flipV, delta, rot] of cases) {
      let list = addFloat([], 'tab-1', 0, 0, 2);
      const { id } = last(list);
      if (flipH) list = flipFloat(list, id, 'h');
      if (flipV) list = flipFloat(list, id, 'v');
      expect(last(rotateFloat(list, id, delta)).rot).toBe(rot);
    }
  });

  it('clamps zoom to the kind after rounding to two decimals', () => {
    let list = addImageFloat([], 'tab-1', 'ref', picture(40, 40), 0, 0, 1);
    list = addFloat(list, 'tab-1', 0, 0, 2);
    const [image, doc] = list;
    expect(setFloatZoom(list, image.id, 0.01)[0].zoom).toBe(0.05);
    expect(setFloatZoom(list, doc.id, 25)[1].zoom).toBe(20);
    expect(setFloatZoom(list, doc.id, 3.456)[1].zoom).toBe(3.46);
    // A preview without a view box keeps its size when zoomed with the box given.
    expect(setFloatZoom(list, doc.id, 3, { w: 20.4, h: 90.6 })[1]).toMatchObject({ viewW: 32, viewH: 91 });
  });

  it('places one picture per tab: a user picture goes back to a window, an agent picture goes away', () => {
    let list = addImageFloat([], 'tab-1', 'one', picture(8, 8), 0, 0, 1);
    list = addImageFloat(list, 'tab-1', 'two', picture(8, 8), 0, 0, 1);
    list = addImageFloat(list, 'tab-2', 'other', picture(8, 8), 0, 0, 1);
    const [one, two, other] = list;
    list = placeFloat(list, one.id, placement);
    list = placeFloat(list, other.id, placement);
    list = placeFloat(list, two.id, { ...placement, x: 3 });
    expect((list[0] as ImageFloatView).placed).toBeNull();
    expect((list[1] as ImageFloatView).placed?.x).toBe(3);
    expect((list[2] as ImageFloatView).placed).not.toBeNull();

    const first = placeReference(list, 'tab-1', 'agent', picture(4, 4), placement);
    expect(first.list).toHaveLength(4);
    expect((first.list[1] as ImageFloatView).placed).toBeNull();
    expect(placedImageOf(first.list, 'tab-1')?.id).toBe(first.id);
    const second = placeReference(first.list, 'tab-1', 'agent 2', picture(4, 4), placement);
    expect(second.list.map((view) => view.id)).not.toContain(first.id);
    expect(placedImageOf(second.list, 'tab-1')?.name).toBe('agent 2');
    expect(placedImageOf(clearReference(second.list, 'tab-1'), 'tab-1')).toBeNull();
    expect(placedImageOf(clearReference(second.list, 'tab-1'), 'tab-2')?.name).toBe('other');
  });

  it('leaves the same list for a missing id or a view of another kind', () => {
    const list = addFloat([], 'tab-1', 0, 0, 2);
    expect(moveFloat(list, 'float-0', 5, 5)).toBe(list);
    expect(placeFloat(list, list[0].id, placement)).toBe(list);
    expect(setFloatVariant(list, 'nope', null)).toBe(list);
    expect(closeFloat(list, 'nope')).toBe(list);
    expect(pruneFloats(list, new Set(['tab-1']))).toBe(list);
    expect(focusFloat(list, list[0].id)).toBe(list);
  });

  it('keeps sync, variant and terrain views as asked', () => {
    let list = addFloat([], 'tab-1', 0, 0, 2, 4, true, true, false);
    const { id } = list[0];
    expect(list[0]).toMatchObject({ sync: false, frameIdx: 4, autoplay: true, tabOnly: true });
    list = setFloatSync(list, id, true);
    expect('sync' in list[0]).toBe(false);
    expect(setFloatSync(list, id, false, -3)[0]).toMatchObject({ sync: false, frameIdx: 0 });
    expect('variantId' in setFloatVariant(setFloatVariant(list, id, null), id)[0]).toBe(false);

    list = addTerrainFloat(list, 'tab-1', 'terrain-a', 0, 0, 2);
    list = addFloat(list, 'tab-1', 0, 0, 2);
    const again = addTerrainFloat(list, 'tab-1', 'terrain-a', 9, 9, 4);
    expect(again).toHaveLength(3);
    expect(last(again)).toMatchObject({ kind: 'terrain', x: 0, zoom: 2 });
    expect(pruneTerrainFloats(again, 'tab-1', new Set())).toHaveLength(2);
  });

  it('stacks pinned views above unpinned ones and brings a focused view forward', () => {
    let list = addFloat([], 'tab-1', 0, 0, 1);
    list = addFloat(list, 'tab-1', 0, 0, 1);
    list = addFloat(list, 'tab-1', 0, 0, 1);
    const [a, b, c] = list;
    list = toggleFloatPin(list, a.id);
    list = focusFloat(list, b.id);
    expect(stackedFloats(list).map((view) => view.id)).toEqual([c.id, b.id, a.id]);
  });

  it('turns a flipped view across a diagonal into one of the eight orientations', () => {
    const list = addFloat([], 'tab-1', 0, 0, 1);
    expect(flipFloatDiag(list, list[0].id, 'main')[0]).toMatchObject({ rot: 1, flipH: true, flipV: false });
  });

  it('tells whether a window stays reachable and gives default zooms', () => {
    const stage = { width: 800, height: 600 };
    expect(isFloatOnScreen({ x: -500, y: 16 }, stage, 300)).toBe(false);
    expect(isFloatOnScreen({ x: -252, y: 0 }, stage, 300)).toBe(true);
    expect(isFloatOnScreen({ x: 752, y: 576 }, stage, 300)).toBe(true);
    expect(isFloatOnScreen({ x: 753, y: 10 }, stage, 300)).toBe(false);
    expect(isFloatOnScreen({ x: 10, y: 577 }, stage, 300)).toBe(false);
    const zooms: [number, number][] = [
      [defaultPreviewZoom(32, 32), 8],
      [defaultPreviewZoom(32, 32, 96, 32), 5],
      [defaultPreviewZoom(512, 512), 1],
      [defaultPreviewZoom(4, 4), 20],
      [defaultImageViewZoom(3000, 100), 0.11],
      [defaultImageViewZoom(100, 100), 1],
      [defaultImageViewZoom(100000, 1), 0.05],
      [defaultTerrainViewZoom(1000, 10), 1],
      [defaultTerrainViewZoom(10, 10), 8],
    ];
    for (const [got, want] of zooms) expect(got).toBe(want);
  });
});
