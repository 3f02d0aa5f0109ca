import { describe, expect, it } from 'vitest';
import { layer } from './documentFixtures';
import { applyLayerOrder, normalizeLayerOrder, sameLayerOrder } from './layerOrder';

const ids = (layers: { id: string }[]) => layers.map((entry) => entry.id);

const flat = ['A', 'B', 'C', 'D'].map((id) => layer(id));

// r1, group g (g1, g2), r2
const grouped = [
  layer('r1'),
  layer('g', { kind: 'group' }),
  layer('g1', { parentId: 'g' }),
  layer('g2', { parentId: 'g' }),
  layer('r2'),
];

// A damaged tree: "a" lies under an image layer and "b" is its own parent, so no walk from the root reaches them.
const unreached = [layer('g', { kind: 'group' }), layer('a', { parentId: 'b' }), layer('b', { parentId: 'b' }), layer('c')];

describe('applyLayerOrder', () => {
  it('restacks the listed siblings and keeps the unlisted ones in place', () => {
    expect(ids(applyLayerOrder(flat, ['D', 'A']))).toEqual(['D', 'B', 'C', 'A']);
  });

  it.each([
    ['no order', undefined],
    ['null', null],
    ['an empty order', []],
    ['only unknown ids', ['X', 'Y']],
    ['the current order', ['A', 'B', 'C', 'D']],
    ['one listed id', ['C']],
  ])('returns the same list object for %s', (_, order) => {
    expect(applyLayerOrder(flat, order)).toBe(flat);
  });

  it('reorders only within each sibling list: nothing changes parent', () => {
    const result = applyLayerOrder(grouped, ['g2', 'r2', 'g1', 'r1', 'g']);
    expect(ids(result)).toEqual(['r2', 'r1', 'g', 'g2', 'g1']);
    expect(result.find((entry) => entry.id === 'g2')?.parentId).toBe('g');
  });

  it('puts a layer with a missing parent after every reachable layer', () => {
    const layers = [layer('orphan', { parentId: 'gone' }), ...flat];
    expect(ids(applyLayerOrder(layers, ['B', 'A']))).toEqual(['B', 'A', 'C', 'D', 'orphan']);
  });

  it('returns the same list when the order restacks only layers the walk from the root does not reach', () => {
    expect(applyLayerOrder(unreached, ['b', 'g', 'a', 'c'])).toBe(unreached);
  });

  it('still puts unreached layers last when it restacks reached ones', () => {
    expect(ids(applyLayerOrder(unreached, ['c', 'b', 'g', 'a']))).toEqual(['c', 'g', 'a', 'b']);
  });
});

describe('normalizeLayerOrder', () => {
  it('stores the full id list the order produces', () => {
    expect(normalizeLayerOrder(flat, ['D', 'A', 'X'])).toEqual(['D', 'B', 'C', 'A']);
  });

  it.each([
    ['no order', undefined],
    ['an order that changes nothing', ['A', 'C']],
  ])('gives null for %s', (_, order) => {
    expect(normalizeLayerOrder(flat, order)).toBeNull();
  });

  const selfParentGroup = [
    layer('r'),
    layer('h', { kind: 'group', parentId: 'h' }),
    layer('x', { parentId: 'h' }),
    layer('y', { parentId: 'h' }),
  ];
  const groupsHoldingEachOther = [
    layer('r'),
    layer('h', { kind: 'group', parentId: 'k' }),
    layer('k', { kind: 'group', parentId: 'h' }),
    layer('x', { parentId: 'h' }),
  ];

  it.each([
    ['an order of unreached layers only', unreached, ['b', 'g', 'a', 'c']],
    ['an order that restacks reached layers too', unreached, ['c', 'b', 'g', 'a']],
    ['a group that is its own parent', selfParentGroup, ['y', 'x', 'h', 'r']],
    ['two groups that hold each other', groupsHoldingEachOther, ['x', 'k', 'h', 'r']],
  ])('stores a declaration of a damaged tree that gives itself back when applied again: %s', (_, layers, order) => {
    const stored = normalizeLayerOrder(layers, order);
    expect(normalizeLayerOrder(layers, stored)).toEqual(stored);
  });

  it('gives null when the restacked list only puts an out-of-order list back in group-first order', () => {
    // g1 stands before its group: restacking the root moves nothing, but flattening would.
    const layers = [layer('g1', { parentId: 'g' }), layer('g', { kind: 'group' }), layer('r')];
    expect(normalizeLayerOrder(layers, ['r', 'g'])).toEqual(['r', 'g', 'g1']);
    expect(normalizeLayerOrder(layers, ['g', 'r'])).toBeNull();
  });
});

describe('sameLayerOrder', () => {
  it.each([
    [undefined, null, true],
    [['a', 'b'], ['a', 'b'], true],
    [['a', 'b'], ['b', 'a'], false],
    [['a'], ['a', 'b'], false],
    [[], undefined, false],
  ])('%j and %j → %s', (a, b, expected) => {
    expect(sameLayerOrder(a, b)).toBe(expected);
  });
});
