import { describe, expect, it } from 'vitest';
import { readFloatingViews } from './floatingViews';

const at = { x: 10, y: 20, zoom: 2 };

describe('readFloatingViews', () => {
  it('is empty without a usable floats list', () => {
    expect(readFloatingViews(null)).toEqual([]);
    expect(readFloatingViews({ floats: { kind: 'doc' } })).toEqual([]);
  });

  it('reads a doc view with its defaults and rounded sizes, kind first', () => {
    const [view] = readFloatingViews({
      floats: [{ ...at, kind: 'doc', rot: 4, pinned: 1, frameIdx: 2.7, viewW: 100.5, viewH: 80.4, panX: -2.5, panY: 'x', variantId: null, sync: 0 }],
    });
    expect(view).toEqual({
      kind: 'doc',
      x: 10,
      y: 20,
      zoom: 2,
      pinned: false,
      rot: 0,
      flipH: false,
      flipV: false,
      tabOnly: true,
      frameIdx: 2,
      sync: true,
      viewW: 101,
      viewH: 80,
      panX: -2,
      variantId: null,
    });
    expect(Object.keys(view)[0]).toBe('kind');
  });

  it('keeps a doc view size only when both sides are positive, and a negative frame as 0', () => {
    const [view] = readFloatingViews({ floats: [{ ...at, kind: 'doc', frameIdx: -3, viewW: 0, viewH: 50, tiled: true, sync: false, rot: 3 }] });
    expect(view).toMatchObject({ frameIdx: 0, tiled: true, sync: false, rot: 3 });
    expect(view).not.toHaveProperty('viewW');
    expect(view).not.toHaveProperty('viewH');
  });

  it('reads an image view and clamps the opacity of its placement', () => {
    const [view] = readFloatingViews({
      floats: [{ ...at, kind: 'image', png: 'iVBORw0KGgo=', smooth: 0, tabOnly: false, flipV: true, placed: { x: 1, y: 2, scale: 0.5, opacity: 3 } }],
    });
    expect(view).toMatchObject({
      kind: 'image',
      name: 'image',
      smooth: true,
      tabOnly: false,
      flipV: true,
      placed: { x: 1, y: 2, scale: 0.5, opacity: 1, above: false, desaturate: false, visible: true },
    });
    const [faint] = readFloatingViews({ floats: [{ ...at, kind: 'image', png: 'A', name: 'ref', placed: { x: 0, y: 0, scale: 1, opacity: 0 } }] });
    expect(faint).toMatchObject({ name: 'ref', placed: { opacity: 0.05 } });
    const [unplaced] = readFloatingViews({ floats: [{ ...at, kind: 'image', png: 'A', placed: { x: 0, y: 0, scale: 0 } }] });
    expect(unplaced).not.toHaveProperty('placed');
  });

  it.each([
    ['a zoom of 0', { ...at, zoom: 0, kind: 'doc' }],
    ['a position that is not a number', { ...at, x: '1', kind: 'doc' }],
    ['an image without its picture', { ...at, kind: 'image', png: '' }],
    ['a terrain view without a terrain position', { ...at, kind: 'terrain', terrain: -1 }],
    ['an unknown kind', { ...at, kind: 'palette' }],
    ['an entry that is not an object', 'doc'],
  ])('skips %s', (_, entry) => {
    expect(readFloatingViews({ floats: [entry, { ...at, kind: 'terrain', terrain: 0 }] })).toEqual([
      { kind: 'terrain', x: 10, y: 20, zoom: 2, pinned: false, rot: 0, flipH: false, flipV: false, tabOnly: true, terrain: 0 },
    ]);
  });
});
