import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import type { Layer } from './layer';
import type { LayerHolder } from './layerTree';
import { layerTreeIndex, type LayerTreeIndex } from './layerTreeIndex';
import { plainLayerTreeIndex } from './plainLayerTreeIndex';
import { RandomPicks, randomLayerList, spoilTree } from './randomLayerList';
import { seededRandom } from './seededRandom';

/** Every answer an index gives about the list: for each id (and two that name nothing), each layer and a copy of one. */
function answers(index: LayerTreeIndex, holder: LayerHolder) {
  // Layers by their place in the list, so that a look-alike layer does not pass for the right one.
  const place = (layer: Layer | undefined) => (layer ? holder.layers.indexOf(layer) : -1);
  const places = (layers: readonly Layer[]) => layers.map(place);
  const groupIds = [...new Set([...holder.layers.map((entry) => entry.id), 'missing-group', 'no-such-id'])];
  // A layer object that is not in the list (a copy) is answered by its fields, as the plain queries do.
  const strangers = holder.layers.length > 0 ? [{ ...holder.layers[0] }] : [];
  return {
    root: places(index.childLayers()),
    byId: groupIds.map((id) => ({
      id,
      found: place(index.findLayer(id)),
      children: places(index.childLayers(id)),
      ancestors: places(index.ancestorGroups(id)),
      clippedAncestor: index.hasClippedAncestor(id),
      descendants: index.descendantCount(id),
    })),
    byLayer: [...holder.layers, ...strangers].map((subject) => ({
      id: subject.id,
      visible: index.effectiveVisible(subject),
      locked: index.effectiveLocked(subject),
      clipBase: place(index.findClipBase(subject)),
    })),
  };
}

function expectSameAnswers(holder: LayerHolder, label: string): void {
  expect(answers(layerTreeIndex(holder), holder), label).toEqual(answers(plainLayerTreeIndex(holder), holder));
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
