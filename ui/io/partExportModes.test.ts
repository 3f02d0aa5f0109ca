import { describe, expect, it } from 'vitest';
import { fixtureDocument, layer, nestedPartsDocument, part, placing } from '../core/document/documentFixtures';
import { findBakedDescendants, hasPlacedParts, type PartModeOf } from './partExportModes';

describe('hasPlacedParts', () => {
  it.each([
    ['no parts', fixtureDocument({ layers: [layer('bg')] }), false],
    ['a part nobody places', fixtureDocument({ layers: [layer('bg')], clips: [part('clip-A')] }), false],
    ['a placed part', nestedPartsDocument(), true],
    ['a placement of a part that is gone', fixtureDocument({ layers: [placing('use', 'clip-gone')] }), false],
  ])('%s → %s', (_case, document, expected) => {
    expect(hasPlacedParts(document)).toBe(expected);
  });
});

describe('findBakedDescendants', () => {
  const rows = [
    { id: 'A', depth: 0 },
    { id: 'B', depth: 1 },
    { id: 'C', depth: 2 },
    { id: 'D', depth: 1 },
    { id: 'E', depth: 0 },
    { id: 'F', depth: 1 },
  ];
  const baking = (...baked: string[]): PartModeOf => (id) => (baked.includes(id) ? 'bake' : 'explode');

  it.each([
    [[], []],
    [['A'], ['B', 'C', 'D']],
    [['B'], ['C']],
    [['B', 'E'], ['C', 'F']],
    [['C', 'F'], []],
  ])('baking %o blocks %o', (baked, blocked) => {
    expect([...findBakedDescendants(rows, baking(...baked))]).toEqual(blocked);
  });
});
