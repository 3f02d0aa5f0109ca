import { describe, expect, it } from 'vitest';
import { clipDependencyOrder, clipDepth } from './clipDependencyOrder';
import { fixtureDocument, layer, mutualPartsDocument, nestedPartsDocument, part, placing } from './documentFixtures';

describe('clipDependencyOrder', () => {
  it('puts every part after the parts it places', () => {
    expect(clipDependencyOrder(nestedPartsDocument())).toEqual({
      order: ['clip-B', 'clip-C', 'clip-A', 'clip-D'],
      cyclic: [],
    });
  });

  it('reports the parts on a cycle and the parts that place them as cyclic', () => {
    expect(clipDependencyOrder(mutualPartsDocument())).toEqual({ order: [], cyclic: ['clip-A', 'clip-B'] });
    const document = mutualPartsDocument();
    document.clips.push(part('clip-Outer', [placing('o', 'clip-B')]), part('clip-Leaf'));
    expect(clipDependencyOrder(document)).toEqual({ order: ['clip-Leaf'], cyclic: ['clip-A', 'clip-B', 'clip-Outer'] });
  });
});

describe('clipDepth', () => {
  it.each([
    ['nested parts', nestedPartsDocument(), 2],
    ['parts on a cycle', mutualPartsDocument(), 0],
    ['no parts', fixtureDocument({ layers: [layer('bg')] }), 0],
    ['a part placed nowhere', fixtureDocument({ clips: [part('clip-X')] }), 0],
  ])('of %s is %i', (_, document, expected) => {
    expect(clipDepth(document)).toBe(expected);
  });

  it('follows a long chain without exhausting the call stack', () => {
    const count = 20000;
    const clips = Array.from({ length: count }, (_, i) =>
      part(`clip-${i}`, i + 1 < count ? [placing(`use-${i}`, `clip-${i + 1}`)] : []),
    );
    const document = fixtureDocument({ layers: [placing('root', 'clip-0')], clips });
    expect(clipDepth(document)).toBe(count);
  });
});
