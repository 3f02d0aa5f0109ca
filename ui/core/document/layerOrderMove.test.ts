import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import { applyLayerOrder } from './layerOrder';
import { moveInLayerOrder, moveManyInLayerOrder, movedLayerIds } from './layerOrderMove';

// r1, group g (g1, g2, g3), r2
const layers = [
  layer('r1'),
  layer('g', { kind: 'group' }),
  layer('g1', { parentId: 'g' }),
  layer('g2', { parentId: 'g' }),
  layer('g3', { parentId: 'g' }),
  layer('r2'),
];

describe('moveInLayerOrder', () => {
  it.each([
    ['g1', 2, ['r1', 'g', 'g2', 'g3', 'g1', 'r2']],
    ['g1', 99, ['r1', 'g', 'g2', 'g3', 'g1', 'r2']],
    ['g3', -5, ['r1', 'g', 'g3', 'g1', 'g2', 'r2']],
    ['r2', 0, ['r2', 'r1', 'g', 'g1', 'g2', 'g3']],
    ['g', 2, ['r1', 'r2', 'g', 'g1', 'g2', 'g3']],
  ])('moves %s to %i among its siblings', (id, index, expected) => {
    expect(moveInLayerOrder(layers, id, index)).toEqual(expected);
  });

  it('gives null for a move to the current place or an unknown layer', () => {
    expect(moveInLayerOrder(layers, 'g2', 1)).toBeNull();
    expect(moveInLayerOrder(layers, 'none', 0)).toBeNull();
  });
});

describe('moveManyInLayerOrder', () => {
  it('moves the dragged layer and gathers the selected siblings with it in sibling order', () => {
    // Siblings a b c d e; drag d with b selected to the bottom.
    const row = ['a', 'b', 'c', 'd', 'e'].map((id) => layer(id));
    expect(moveManyInLayerOrder(row, ['b', 'outside'], 'd', 0)).toEqual(['b', 'd', 'a', 'c', 'e']);
    expect(moveManyInLayerOrder(row, ['e'], 'a', 4)).toEqual(['b', 'c', 'd', 'a', 'e']);
  });

  it('ignores selected layers under another parent and gives null when nothing moves', () => {
    expect(moveManyInLayerOrder(layers, ['r1'], 'g1', 2)).toEqual(['r1', 'g', 'g2', 'g3', 'g1', 'r2']);
    expect(moveManyInLayerOrder(layers, ['g2'], 'g1', 0)).toBeNull();
    expect(moveManyInLayerOrder(layers, [], 'none', 0)).toBeNull();
  });
});

describe('movedLayerIds', () => {
  it('lists the ids standing where the base holds another layer', () => {
    // The unlisted group keeps its place between the two swapped root layers.
    const ordered = applyLayerOrder(layers, ['r2', 'r1']);
    expect(movedLayerIds(layers, ordered)).toEqual(['r2', 'r1']);
    expect(movedLayerIds(layers.slice(0, 2), layers)).toEqual(['g1', 'g2', 'g3', 'r2']);
    expect(movedLayerIds(layers, layers)).toEqual([]);
  });
});
