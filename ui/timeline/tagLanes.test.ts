import { describe, expect, it } from 'vitest';
import { collapsedFrameTags, displayColumns } from './displayColumns';
import { TagLabelWidths, packTagLanes, tagLaneRowHeight } from './tagLanes';
import { tagView } from './timelineFixtures';

const plainColumns = (count: number) => displayColumns(collapsedFrameTags(count, [], []), new Set());

describe('tag lanes', () => {
  it('stacks overlapping tags and reuses a lane once it is free', () => {
    const tags = [tagView('a', 0, 3), tagView('b', 2, 5), tagView('c', 7, 8)];
    const { bands, laneCount } = packTagLanes(tags, plainColumns(10), () => 30);
    expect(bands.map((band) => [band.tag.id, band.lane, band.left, band.width])).toEqual([
      ['a', 0, 0, 157],
      ['b', 1, 80, 157],
      ['c', 0, 280, 77],
    ]);
    expect(tagLaneRowHeight(true, laneCount)).toBe(35);
  });

  it('keeps a long label free in its lane although the band is one column wide', () => {
    const tags = [tagView('long', 0, 0), tagView('next', 1, 1)];
    const { bands } = packTagLanes(tags, plainColumns(4), (tag) => (tag.id === 'long' ? 100 : 20));
    expect(bands.map((band) => [band.tag.id, band.lane, band.width])).toEqual([
      ['long', 0, 37],
      ['next', 1, 37],
    ]);
  });

  it('measures the label with its direction mark, caches it per text scale and guesses without a surface', () => {
    const measured: string[] = [];
    const widths = new TagLabelWidths((text) => {
      measured.push(text);
      return 40.2;
    });
    const tag = tagView('walk', 0, 1, 'pingpong');
    expect(widths.widthOf(tag, '1')).toBe(49);
    expect(widths.widthOf(tag, '1')).toBe(49);
    expect(widths.widthOf(tag, '1.2')).toBe(49);
    expect(measured).toEqual(['walk ⇄', 'walk ⇄']);
    expect(new TagLabelWidths(() => null).widthOf(tagView('walk', 0, 1, 'reverse'), '1')).toBe(36);
    expect(new TagLabelWidths(() => 900).widthOf(tag, '1')).toBe(160);
  });
});
