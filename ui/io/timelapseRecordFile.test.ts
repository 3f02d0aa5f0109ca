import { describe, expect, it } from 'vitest';
import { parseTimelapseRecord, timelapseRecordHeader, timelapseRecordLine } from './timelapseRecordFile';
import type { TimelapseSnapshot } from './timelapseSnapshot';

const snapshot: TimelapseSnapshot = { t: 1700000000000, w: 2, h: 1, palette: [0, 4278190335], rle: [1, 2] };

describe('record lines', () => {
  it('write the keys in the order t, w, h, palette, rle and end with a newline, whatever order the object has', () => {
    const shuffled = { rle: [1, 2], palette: [0, 4278190335], h: 1, w: 2, t: 1700000000000 };
    expect(timelapseRecordLine(shuffled)).toBe('{"t":1700000000000,"w":2,"h":1,"palette":[0,4278190335],"rle":[1,2]}\n');
  });

  it('read back what was written, after the header, skipping blank lines and trimming spaces', () => {
    const text = `${timelapseRecordHeader}\n\n  ${timelapseRecordLine(snapshot)}${timelapseRecordLine({ ...snapshot, t: 2 })}`;
    expect(parseTimelapseRecord(text)).toEqual({
      snapshots: [snapshot, { ...snapshot, t: 2 }],
      damagedLines: 0,
      endsMidLine: false,
    });
  });
});

describe('damaged record files', () => {
  const good = timelapseRecordLine(snapshot);
  it.each([
    ['a line cut short by a full disk', `${good}{"t":5,"w":2,"h":1,"pal`, 1, true],
    ['text that is not JSON', `${good}garbage\n`, 1, false],
    ['a list or a number', `[1,2]\n7\n${good}`, 2, false],
    ['a size given as text', `{"t":1,"w":"2","h":1,"palette":[],"rle":[]}\n${good}`, 1, false],
    ['a palette that is not a list of numbers', `{"t":1,"w":2,"h":1,"palette":["red"],"rle":[]}\n`, 1, false],
    ['a canvas no document can have', `{"t":1,"w":100000,"h":100000,"palette":[],"rle":[0,1]}\n`, 1, false],
    ['a second header, from two windows that both started the file', `{"v":1}\n${good}{"v":1}\n${good}`, 0, false],
  ])('%s: the bad lines are counted and skipped', (_name, text, damaged, endsMidLine) => {
    const parsed = parseTimelapseRecord(text);
    expect(parsed.damagedLines).toBe(damaged);
    expect(parsed.endsMidLine).toBe(endsMidLine);
    expect(parsed.snapshots.every((kept) => kept.w === 2)).toBe(true);
  });

  it('an empty file holds nothing and ends cleanly', () => {
    expect(parseTimelapseRecord('')).toEqual({ snapshots: [], damagedLines: 0, endsMidLine: false });
  });
});
