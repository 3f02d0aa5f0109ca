import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import {
  ancestorGroups,
  canClip,
  childLayers,
  descendantLayers,
  effectiveLocked,
  effectiveVisible,
  findClipBase,
  findLayer,
} from './layerTree';

const ids = (layers: { id: string }[]) => layers.map((entry) => entry.id);

// bg, group g (a, group h (b)), top
const tree = {
  layers: [
    layer('bg'),
    layer('g', { kind: 'group', visible: false }),
    layer('a', { parentId: 'g' }),
    layer('h', { kind: 'group', parentId: 'g', locked: true }),
    layer('b', { parentId: 'h' }),
    layer('top'),
  ],
};

describe('layer tree queries', () => {
  it('finds layers, children and descendants', () => {
    expect(findLayer(tree, 'a')?.id).toBe('a');
    expect(findLayer(tree, 'none')).toBeUndefined();
    expect(ids(childLayers(tree))).toEqual(['bg', 'g', 'top']);
    expect(ids(childLayers(tree, null))).toEqual(['bg', 'g', 'top']);
    expect(ids(childLayers(tree, 'g'))).toEqual(['a', 'h']);
    expect(ids(descendantLayers(tree, 'g'))).toEqual(['a', 'h', 'b']);
    expect(descendantLayers(tree, 'top')).toEqual([]);
  });

  it('walks ancestors nearest first and inherits visibility and lock from them', () => {
    expect(ids(ancestorGroups(tree, 'b'))).toEqual(['h', 'g']);
    expect(ancestorGroups(tree, 'none')).toEqual([]);
    const [bg, , a, h, b] = tree.layers;
    expect(effectiveVisible(tree, bg)).toBe(true);
    expect(effectiveVisible(tree, b)).toBe(false);
    expect(effectiveLocked(tree, h)).toBe(true);
    expect(effectiveLocked(tree, b)).toBe(true);
    expect(effectiveLocked(tree, a)).toBe(false);
  });

  it('counts only its own flags for a layer whose parent is missing', () => {
    const orphan = layer('o', { parentId: 'gone' });
    const holder = { layers: [orphan] };
    expect(ancestorGroups(holder, 'o')).toEqual([]);
    expect(effectiveVisible(holder, orphan)).toBe(true);
    expect(effectiveLocked(holder, orphan)).toBe(false);
  });

  it('ends every upward walk at a parent cycle', () => {
    const x = layer('x', { kind: 'group', parentId: 'y' });
    const y = layer('y', { kind: 'group', parentId: 'x', locked: true });
    const z = layer('z', { parentId: 'x' });
    const holder = { layers: [x, y, z] };
    expect(ids(ancestorGroups(holder, 'z'))).toEqual(['x', 'y']);
    expect(ids(ancestorGroups(holder, 'x'))).toEqual(['y']);
    expect(effectiveVisible(holder, z)).toBe(true);
    expect(effectiveLocked(holder, z)).toBe(true);
    expect(effectiveLocked(holder, { ...x, parentId: 'x' })).toBe(false);
  });
});

describe('clipping bases', () => {
  const holder = {
    layers: [
      layer('base'),
      layer('g', { kind: 'group' }),
      layer('inner', { parentId: 'g', clipped: true }),
      layer('c1', { clipped: true }),
      layer('c2', { clipped: true }),
    ],
  };
  const [base, , inner, c1, c2] = holder.layers;

  it('skips clipped and foreign siblings down to the nearest unclipped sibling', () => {
    expect(findClipBase(holder, c2)?.id).toBe('g');
    expect(findClipBase(holder, c1)?.id).toBe('g');
    expect(findClipBase(holder, inner)).toBeUndefined();
    expect(findClipBase(holder, base)).toBeUndefined();
  });

  it('canClip ignores the layer own flag', () => {
    expect(canClip(holder, base)).toBe(false);
    expect(canClip(holder, inner)).toBe(false);
    expect(canClip(holder, holder.layers[1])).toBe(true);
    expect(canClip(holder, c2)).toBe(true);
  });
});
