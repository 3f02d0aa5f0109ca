import { describe, expect, it } from 'vitest';
import { TimelapseFrameReader, timelapseAutoScale } from './timelapseFrames';
import { encodeRunLengths, type TimelapseSnapshot } from './timelapseSnapshot';

function filled(w: number, h: number, slot: number): TimelapseSnapshot {
  return { t: 0, w, h, palette: [0, 0xff0000ff, 0x00ff00ff], rle: encodeRunLengths(new Uint8Array(w * h).fill(slot)) };
}

describe('TimelapseFrameReader', () => {
  it('renders snapshots of a canvas that grew from 16 × 16 to 32 × 32 in the top-left of 32 × 32', () => {
    const reader = TimelapseFrameReader.forRecording([filled(16, 16, 1), filled(32, 32, 2)]);
    expect([reader.width, reader.height]).toEqual([32, 32]);
    const early = reader.indices(filled(16, 16, 1));
    for (let y = 0; y < 32; y++) {
      for (let x = 0; x < 32; x++) expect(early[y * 32 + x], `${x},${y}`).toBe(x < 16 && y < 16 ? 1 : 0);
    }
    expect(reader.indices(filled(32, 32, 2)).every((slot) => slot === 2)).toBe(true);
  });

  it('crops a snapshot taken before the canvas shrank', () => {
    const reader = TimelapseFrameReader.forRecording([filled(4, 1, 1), filled(2, 2, 2)]);
    const wide: TimelapseSnapshot = { ...filled(4, 1, 0), rle: [1, 1, 2, 3] };
    expect([...reader.indices(wide)]).toEqual([1, 2, 0, 0]);
  });
});

describe('timelapseAutoScale', () => {
  it.each([
    [32, 48, 16],
    [720, 1000, 1],
    [64, 64, 12],
    [512, 512, 2],
    [1, 1, 16],
  ])('%s × %s → %s', (w, h, scale) => {
    expect(timelapseAutoScale({ w, h })).toBe(scale);
  });
});
