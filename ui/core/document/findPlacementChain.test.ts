import { describe, expect, it } from 'vitest';
import { mutualPartsDocument, nestedPartsDocument } from './documentFixtures';
import { findPlacementChain } from './findPlacementChain';

describe('findPlacementChain', () => {
  const nested = nestedPartsDocument();
  it.each([
    ['a part placed by the root', 'clip-A', ['useA']],
    ['a part nested one level down, through the top layer that places it', 'clip-B', ['useA', 'a3']],
    ['a part nested under another', 'clip-C', ['useA', 'a2']],
    ['a part placed nowhere', 'clip-D', null],
    ['a part that does not exist', 'clip-none', null],
  ])('%s', (_case, clipId, chain) => {
    expect(findPlacementChain(nested, nested.layers, clipId)).toEqual(chain);
  });

  it('searches every part of a placement cycle once and stops', () => {
    const mutual = mutualPartsDocument();
    expect(findPlacementChain(mutual, mutual.layers, 'clip-B')).toEqual(['useA', 'a']);
    expect(findPlacementChain(mutual, mutual.layers, 'clip-none')).toBeNull();
  });
});
