import { describe, expect, it } from 'vitest';
import { collapsedFrameTags, displayColumns, orderGapFrames, type DisplayColumn } from './displayColumns';
import { tagView } from './timelineFixtures';

const shape = (columns: DisplayColumn[]) =>
  columns.map((column) => {
    if (column.kind === 'collapsed') return `…${column.tag.id}:${column.from}-${column.to}`;
    return column.kind === 'frame' ? `${column.fi}` : `|${column.fi}`;
  });

describe('display columns', () => {
  it('folds touching or overlapping collapsed tags into one run named after its first frame', () => {
    const tags = [tagView('b', 3, 5), tagView('a', 1, 3)];
    const columns = displayColumns(collapsedFrameTags(8, tags, ['a', 'b']), new Set());
    expect(shape(columns)).toEqual(['0', '…a:1-5', '6', '7']);
    // Expanding the first leaves the other tag's frames folded on their own.
    expect(shape(displayColumns(collapsedFrameTags(8, tags, ['b']), new Set()))).toEqual(['0', '1', '2', '…b:3-5', '6', '7']);
  });

  it('takes tag ends in either order and clips them to the frames', () => {
    expect(shape(displayColumns(collapsedFrameTags(4, [tagView('t', 9, 2)], ['t']), new Set()))).toEqual(['0', '1', '…t:2-3']);
  });

  it('puts a spacer before a frame that restacks, never first and never before a folded run', () => {
    const marks = collapsedFrameTags(6, [tagView('t', 4, 5)], ['t']);
    expect(shape(displayColumns(marks, new Set([0, 2, 4])))).toEqual(['0', '1', '|2', '2', '3', '…t:4-5']);
  });
});

describe('order gap frames', () => {
  const rows = new Map([
    ['f0', ['a', 'b']],
    ['f1', ['a', 'b']],
    ['f2', ['b', 'a']],
    ['f3', ['b', 'a']],
  ]);
  const rowsOf = (id: string) => rows.get(id)!;

  it('marks every frame whose rows differ from the frame before', () => {
    expect([...orderGapFrames(['f0', 'f1', 'f2', 'f3'], rowsOf, -1)]).toEqual([2]);
  });

  it('adds the edited frame, but never frame 0', () => {
    expect([...orderGapFrames(['f0', 'f1', 'f2', 'f3'], rowsOf, 3)].sort()).toEqual([2, 3]);
    expect([...orderGapFrames(['f0', 'f1'], rowsOf, 0)]).toEqual([]);
  });
});
