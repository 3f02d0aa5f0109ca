import { describe, expect, it } from 'vitest';
import {
  clipPlacementGraph,
  clipUseCounts,
  createsClipCycle,
  placedClipIds,
  reachableClipIds,
  unreferencedClipIds,
} from './clipGraph';
import { fixtureDocument, layer, mutualPartsDocument, nestedPartsDocument } from './documentFixtures';

describe('parts graph', () => {
  it('lists placed parts once in first-seen order, missing ones included, and only real edges', () => {
    const document = nestedPartsDocument();
    expect(placedClipIds(document.clips[0].layers)).toEqual(['clip-B', 'clip-C']);
    expect(placedClipIds(document.layers)).toEqual(['clip-A', 'clip-gone']);
    expect([...clipPlacementGraph(document)]).toEqual([
      ['clip-A', ['clip-B', 'clip-C']],
      ['clip-B', []],
      ['clip-C', []],
      ['clip-D', ['clip-C']],
    ]);
  });

  it('reaches parts depth-first in placement order and counts every placing layer', () => {
    const document = nestedPartsDocument();
    expect(reachableClipIds(document, document.layers)).toEqual(['clip-A', 'clip-B', 'clip-C']);
    expect(unreferencedClipIds(document)).toEqual(['clip-D']);
    expect([...clipUseCounts(document)]).toEqual([
      ['clip-A', 1],
      ['clip-B', 2],
      ['clip-C', 2],
      ['clip-D', 0],
    ]);
  });

  it.each([
    [null, 'clip-A', false],
    ['clip-A', 'clip-A', true],
    ['clip-C', 'clip-A', true],
    ['clip-B', 'clip-C', false],
    ['clip-A', 'clip-gone', false],
  ])('placing inside %s the part %s makes a cycle: %s', (container, clipId, expected) => {
    expect(createsClipCycle(nestedPartsDocument(), container, clipId)).toBe(expected);
  });

  it('terminates on parts that place each other', () => {
    const document = mutualPartsDocument();
    expect(reachableClipIds(document, document.layers)).toEqual(['clip-A', 'clip-B']);
    expect(unreferencedClipIds(document)).toEqual([]);
    expect(createsClipCycle(document, 'clip-A', 'clip-B')).toBe(true);
  });

  it('has nothing to report for a document without parts', () => {
    const document = fixtureDocument({ layers: [layer('bg')] });
    expect(reachableClipIds(document, document.layers)).toEqual([]);
    expect(unreferencedClipIds(document)).toEqual([]);
    expect(clipUseCounts(document).size).toBe(0);
  });
});
