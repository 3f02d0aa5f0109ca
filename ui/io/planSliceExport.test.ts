import { describe, expect, it } from 'vitest';
import { fixtureDocument } from '../core/document/documentFixtures';
import type { Slice } from '../core/document/slice';
import { planSliceExport } from './planSliceExport';

function slice(name: string, x: number, y: number, w: number, h: number, exported = true): Slice {
  return { id: `slice-${name}`, name, x, y, w, h, export: exported };
}

describe('planSliceExport', () => {
  it('clips each exported slice to the canvas and lists those wholly off it', () => {
    const document = fixtureDocument({
      width: 10,
      height: 10,
      slices: [slice('head', -2, 3, 5, 20), slice('hidden', 0, 0, 2, 2, false), slice('gone', 10, 0, 3, 3), slice('foot', 1, 1, 2, 2)],
    });
    const plan = planSliceExport(document);
    expect(plan.items.map(({ filename, rect }) => [filename, rect])).toEqual([
      ['head.png', { x: 0, y: 3, w: 3, h: 7 }],
      ['foot.png', { x: 1, y: 1, w: 2, h: 2 }],
    ]);
    expect(plan.skipped).toEqual(['gone']);
    expect(plan.collision).toBeNull();
  });

  it('gives nothing when two names would write one file', () => {
    const document = fixtureDocument({ width: 4, height: 4, slices: [slice('a/b', 0, 0, 1, 1), slice('a:b', 1, 1, 1, 1)] });
    expect(planSliceExport(document)).toEqual({ items: [], skipped: [], collision: 'a/b / a:b → a_b.png' });
  });
});
