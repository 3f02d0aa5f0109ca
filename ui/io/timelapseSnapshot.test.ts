import { describe, expect, it } from 'vitest';
import { decodeRunLengths, encodeRunLengths, sameTimelapsePicture, type TimelapseSnapshot } from './timelapseSnapshot';

describe('run lengths', () => {
  it.each([
    ['the example frame', [0, 0, 0, 5, 5, 0], [0, 3, 5, 2, 0, 1]],
    ['one pixel', [7], [7, 1]],
    ['no pixels', [], []],
    ['a run of the whole frame', [255, 255, 255, 255], [255, 4]],
    ['every pixel different', [1, 2, 3], [1, 1, 2, 1, 3, 1]],
  ])('%s encodes to value, count pairs and decodes back', (_name, pixels, runs) => {
    expect(encodeRunLengths(Uint8Array.from(pixels))).toEqual(runs);
    expect([...decodeRunLengths(runs, new Uint8Array(pixels.length))]).toEqual(pixels);
  });

  it('leaves pixels the runs do not reach at 0, cuts a run at the frame end and overwrites what the buffer held', () => {
    expect([...decodeRunLengths([4, 2], new Uint8Array(5).fill(9))]).toEqual([4, 4, 0, 0, 0]);
    expect([...decodeRunLengths([4, 2, 6, 100], new Uint8Array(4))]).toEqual([4, 4, 6, 6]);
  });

  it('reads broken runs from a damaged file as transparent instead of failing', () => {
    expect([...decodeRunLengths([3, -2, 300, 2, 1.5, 1, 5], new Uint8Array(4))]).toEqual([0, 0, 1, 0]);
  });
});

describe('sameTimelapsePicture', () => {
  const base: TimelapseSnapshot = { t: 1, w: 2, h: 1, palette: [0, 0xff0000ff], rle: [1, 2] };
  it.each([
    ['another time', { t: 99 }, true],
    ['another size', { w: 1, h: 2 }, false],
    ['another colour', { palette: [0, 0xff0001ff] }, false],
    ['another slot count', { palette: [0, 0xff0000ff, 0] }, false],
    ['other pixels', { rle: [1, 1, 0, 1] }, false],
  ])('with %s: %s', (_name, change, same) => {
    expect(sameTimelapsePicture(base, { ...base, ...change })).toBe(same);
  });
});
