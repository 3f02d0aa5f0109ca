import { describe, expect, it } from 'vitest';
import type { TimelapseSnapshot } from '../io/timelapseSnapshot';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { timelapseSizeBytes, timelapseSizeText, timelapseSpanText } from './timelapseFacts';

const text = uiTextCatalog.en;
const minute = 60_000;
const at = (t: number): TimelapseSnapshot => ({ t, w: 1, h: 1, palette: [0, 1, 2], rle: [0, 1] });

describe('time-lapse figures', () => {
  it.each([
    [[], 'under 1 min'],
    [[at(0), at(29_999)], 'under 1 min'],
    [[at(0), at(30_000)], '1 min'],
    [[at(0), at(59 * minute)], '59 min'],
    [[at(0), at(60 * minute)], '1 h'],
    [[at(0), at(125 * minute)], '2 h 5 min'],
    [[at(0), at(48 * 60 * minute)], '2 d'],
    [[at(0), at((3 * 24 + 5) * 60 * minute)], '3 d 5 h'],
  ])('spans %#: %s', (snapshots, shown) => {
    expect(timelapseSpanText(snapshots, text)).toBe(shown);
  });

  it('estimates 40 bytes a snapshot, 11 a colour and 6 a run number', () => {
    expect(timelapseSizeBytes([at(0), at(1)])).toBe(2 * (40 + 33 + 12));
  });

  it.each([
    [0, '1 KB'],
    [1536, '2 KB'],
    [1024 * 1024 - 1, '1024 KB'],
    [1024 * 1024, '1.0 MB'],
    [5.25 * 1024 * 1024, '5.3 MB'],
  ])('%s bytes read %s', (bytes, shown) => {
    expect(timelapseSizeText(bytes)).toBe(shown);
  });
});
