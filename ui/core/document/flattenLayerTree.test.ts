import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import { childrenByParent, flattenLayerTree, layersById } from './flattenLayerTree';

describe('flattenLayerTree', () => {
  it('rebuilds group-first order from edited child lists, moving layers and leaving out what no walk reaches', () => {
    const layers = [layer('g', { kind: 'group' }), layer('a', { parentId: 'g' }), layer('b'), layer('c')];
    const children = childrenByParent(layers);
    expect([...children]).toEqual([
      [undefined, ['g', 'b', 'c']],
      ['g', ['a']],
    ]);
    // b goes into the group above a; c is dropped from the root.
    children.set(undefined, ['g']);
    children.set('g', ['a', 'b']);
    const rebuilt = flattenLayerTree(layersById(layers), children, new Map([['b', 'g']]));
    expect(rebuilt).toEqual([layer('g', { kind: 'group' }), layer('a', { parentId: 'g' }), layer('b', { parentId: 'g' })]);
    expect(rebuilt[0]).not.toBe(layers[0]);
  });
});
