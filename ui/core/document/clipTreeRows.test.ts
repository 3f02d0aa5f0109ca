import { describe, expect, it } from 'vitest';
import { clipTreeRows } from './clipTreeRows';
import { fixtureDocument, mutualPartsDocument, nestedPartsDocument } from './documentFixtures';

const rowTexts = (rows: ReturnType<typeof clipTreeRows>) => rows.map((row) => `${row.id}@${row.depth}`);

describe('clipTreeRows', () => {
  it('lists each part once, under the first part that reaches it; unplaced parts at depth 0', () => {
    expect(rowTexts(clipTreeRows(nestedPartsDocument()))).toEqual(['clip-A@0', 'clip-B@1', 'clip-C@1', 'clip-D@0']);
  });

  it('lists parts reachable only through a cycle after the others', () => {
    expect(rowTexts(clipTreeRows(mutualPartsDocument()))).toEqual(['clip-A@0', 'clip-B@1']);
  });

  it('has no rows without parts', () => {
    expect(clipTreeRows(fixtureDocument())).toEqual([]);
  });
});
