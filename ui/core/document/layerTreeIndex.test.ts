import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import type { Layer } from './layer';
import type { LayerHolder } from './layerTree';
import { layerTreeIndex } from './layerTreeIndex';
import { plainLayerTreeIndex } from './plainLayerTreeIndex';
import { RandomPicks, randomLayerList, seededRandom, spoilTree } from './randomLayerList';

const ids = (layers: readonly Layer[] | undefined) => layers?.map((entry) => entry.id);

/** Every answer of the index beside the plain query's, for each layer, each id and a copy of one layer. */
function expectSameAnswers(holder: LayerHolder, label: string): void {
  const index = layerTreeIndex(holder);
  const plain = plainLayerTreeIndex(holder);
  const groupIds = [...new Set([...holder.layers.map((entry) => entry.id), 'missing-group', 'no-such-id'])];
  for (const id of groupIds) {
    const at = `${label}, id ${id}`;
    expect(index.findLayer(id), at).toBe(plain.findLayer(id));
    expect(ids(index.childLayers(id)), at).toEqual(ids(plain.childLayers(id)));
    expect(ids(index.ancestorGroups(id)), at).toEqual(ids(plain.ancestorGroups(id)));
    expect(index.hasClippedAncestor(id), at).toBe(plain.hasClippedAncestor(id));
    expect(index.descendantCount(id), at).toBe(plain.descendantCount(id));
  }
  expect(ids(index.childLayers()), label).toEqual(ids(plain.childLayers()));
  // A layer object that is not in the list (a copy) is answered by its fields, as the plain queries do.
  const strangers = holder.layers.length > 0 ? [{ ...holder.layers[0] }] : [];
  for (const subject of [...holder.layers, ...strangers]) {
    const at = `${label}, layer ${subject.id}`;
    expect(index.effectiveVisible(subject), at).toBe(plain.effectiveVisible(subject));
    expect(index.effectiveLocked(subject), at).toBe(plain.effectiveLocked(subject));
    expect(index.findClipBase(subject), at).toBe(plain.findClipBase(subject));
  }
}

describe('layer tree index', () => {
  it('answers as the plain queries on random trees, well formed and malformed', () => {
    for (let seed = 1; seed <= 300; seed++) {
      const picks = new RandomPicks(seededRandom(seed));
      const layers = randomLayerList(picks, picks.int(0, 30), 'l', false);
      expectSameAnswers({ layers }, `seed ${seed}`);
      // One, then several, kinds of damage on top of each other.
      for (let spoils = 1; spoils <= 3 && layers.length > 2; spoils++) {
        spoilTree(picks, layers);
        expectSameAnswers({ layers }, `seed ${seed} with ${spoils} faults`);
      }
    }
  });

  it('answers as the plain queries where the parent chains run in cycles', () => {
    const cases: [string, Layer[]][] = [
      ['a layer that is its own parent', [layer('a', { kind: 'group', parentId: 'a', visible: false })]],
      [
        'a cycle with a tail and a hidden member',
        [
          layer('x', { kind: 'group', parentId: 'y', clipped: true }),
          layer('y', { kind: 'group', parentId: 'x', visible: false, locked: true }),
          layer('z', { parentId: 'x' }),
          layer('w', { parentId: 'z', clipped: true }),
        ],
      ],
      [
        'a repeated id that its own chain comes back to',
        [
          layer('g', { kind: 'group', visible: false }),
          layer('h', { kind: 'group', parentId: 'g' }),
          layer('g', { parentId: 'h', clipped: true }),
          layer('k', { parentId: 'g', clipped: true }),
        ],
      ],
    ];
    for (const [label, layers] of cases) expectSameAnswers({ layers }, label);
  });

  it('counts a group subtree in one pass on a well-formed list', () => {
    const layers = [
      layer('g', { kind: 'group' }),
      layer('h', { kind: 'group', parentId: 'g' }),
      layer('a', { parentId: 'h' }),
      layer('b', { parentId: 'g' }),
      layer('top'),
    ];
    const index = layerTreeIndex({ layers });
    expect([index.descendantCount('g'), index.descendantCount('h'), index.descendantCount('top')]).toEqual([3, 1, 0]);
  });
});
