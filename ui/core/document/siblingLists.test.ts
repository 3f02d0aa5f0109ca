import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import { flattenSiblingLists, groupSiblingLists, sortSiblingsByRank } from './siblingLists';

const ids = (layers: { id: string }[]) => layers.map((entry) => entry.id);

describe('sortSiblingsByRank', () => {
  const siblings = ['A', 'B', 'C', 'D', 'E'].map((id) => layer(id));

  it.each([
    [['D', 'A'], ['D', 'B', 'C', 'A', 'E']],
    [['E', 'D', 'C', 'B', 'A'], ['E', 'D', 'C', 'B', 'A']],
    [['B'], ['A', 'B', 'C', 'D', 'E']],
    [['E', 'A'], ['E', 'B', 'C', 'D', 'A']],
  ])('ranks %j and keeps unranked siblings at their index', (order, expected) => {
    const rank = new Map(order.map((id, position) => [id, position]));
    expect(ids(sortSiblingsByRank(siblings, rank))).toEqual(expected);
  });

  it('returns the very same list when no sibling is ranked', () => {
    expect(sortSiblingsByRank(siblings, new Map([['Z', 0]]))).toBe(siblings);
  });
});

describe('flattenSiblingLists', () => {
  it('puts each group subtree right after the group and unreachable layers last, in list order', () => {
    const layers = [
      layer('orphan', { parentId: 'gone' }),
      layer('a', { parentId: 'g' }),
      layer('top'),
      layer('g', { kind: 'group' }),
      layer('underImage', { parentId: 'top' }),
      layer('b', { parentId: 'g' }),
    ];
    expect(ids(flattenSiblingLists(groupSiblingLists(layers), layers))).toEqual([
      'top',
      'g',
      'a',
      'b',
      'orphan',
      'underImage',
    ]);
  });
});
