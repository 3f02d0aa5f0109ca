import { describe, expect, it } from 'vitest';
import { layerDisplayRows } from './layerDisplayRows';
import { nestedLayers as layers } from './layerListFixture';

describe('layerDisplayRows', () => {
  it('lists the tree top first with depths, a folded group hiding its children, and inherited locks', () => {
    const folded = layers.map((layer) =>
      layer.id === 'g2' ? { ...layer, collapsed: true as const } : layer.id === 'g1' ? { ...layer, locked: true as const } : layer,
    );
    expect(layerDisplayRows(folded).map(({ layer, depth, locked }) => [layer.id, depth, locked])).toEqual([
      ['top', 0, false],
      ['g1', 0, true],
      ['g2', 1, true],
      ['b', 1, true],
      ['a', 1, true],
      ['bg', 0, false],
    ]);
  });
});
