import { describe, expect, it } from 'vitest';
import { nestedPartsDocument } from '../document/documentFixtures';
import { extractPartDocument } from './extractPartDocument';

describe('extractPartDocument', () => {
  it('keeps the part’s own records and only the parts it places, nested ones included', () => {
    const document = nestedPartsDocument();
    const extracted = extractPartDocument(document, 'clip-A');
    expect(extracted?.layers.map((layer) => layer.id)).toEqual(['a1', 'a2', 'a3']);
    expect(extracted?.clips.map((clip) => clip.id)).toEqual(['clip-B', 'clip-C']);
    expect(extracted?.palette).toBe(document.palette);
    expect(extractPartDocument(document, 'clip-C')?.clips).toEqual([]);
    expect(extractPartDocument(document, 'clip-none')).toBeNull();
  });
});
