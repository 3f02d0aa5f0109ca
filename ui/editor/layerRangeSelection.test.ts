import { describe, expect, it } from 'vitest';
import { nonGroupLayerIds, selectLayerRange, type RangeLayer } from './layerRangeSelection';

// Rows top to bottom: a, g (collapsed group holding b, c and the group h holding d), e, k (open group holding f), p (a part layer).
const layers: RangeLayer[] = [
  { id: 'a' },
  { id: 'g', kind: 'group', collapsed: true },
  { id: 'b', parentId: 'g' },
  { id: 'h', kind: 'group', parentId: 'g', collapsed: true },
  { id: 'd', parentId: 'h' },
  { id: 'c', parentId: 'g' },
  { id: 'e' },
  { id: 'k', kind: 'group' },
  { id: 'f', parentId: 'k' },
  { id: 'p', kind: 'clip' },
];
const rows = ['a', 'g', 'e', 'k', 'f', 'p'];

describe('selectLayerRange', () => {
  it.each<[string, string | null, string | null, string[]]>([
    ['a folded group stands for its layers, last child first, groups entered', 'a', 'e', ['a', 'c', 'd', 'b', 'e']],
    ['the order of the two ends does not matter', 'e', 'a', ['a', 'c', 'd', 'b', 'e']],
    ['an open group adds nothing itself; part layers are taken', 'e', 'p', ['e', 'f', 'p']],
    ['one row', 'f', 'f', ['f']],
    ['a missing end takes the other', 'zzz', 'e', ['e']],
    ['no end given takes the other', null, 'a', ['a']],
    ['neither end in the rows', 'zzz', 'yyy', []],
  ])('%s', (_name, from, to, expected) => {
    expect(selectLayerRange(layers, rows, undefined, 'f1', from, to)).toEqual(expected);
  });

  it('walks the frame’s own declared order when it has one', () => {
    const frameOrders = new Map([['f2', ['p', 'e', 'a', 'g', 'k', 'f']]]);
    expect(selectLayerRange(layers, rows, frameOrders, 'f2', 'p', 'a')).toEqual(['p', 'e', 'a']);
    expect(selectLayerRange(layers, rows, frameOrders, 'f1', 'p', 'e')).toEqual(['e', 'f', 'p']);
  });

  it('takes each id once, also from rows that repeat a folded group’s child', () => {
    expect(selectLayerRange(layers, ['g', 'b', 'e'], undefined, 'f1', 'g', 'e')).toEqual(['c', 'd', 'b', 'e']);
  });

  it('does not loop on a group that holds itself', () => {
    const looped: RangeLayer[] = [{ id: 'x', kind: 'group', collapsed: true, parentId: 'x' }, { id: 'y', parentId: 'x' }];
    expect(selectLayerRange(looped, ['x'], undefined, 'f1', 'x', 'x')).toEqual(['y']);
  });
});

describe('nonGroupLayerIds', () => {
  it('lists drawn and part layers in order', () => {
    expect(nonGroupLayerIds(layers)).toEqual(['a', 'b', 'd', 'c', 'e', 'f', 'p']);
  });
});
