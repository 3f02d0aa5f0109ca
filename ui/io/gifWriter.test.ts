import { describe, expect, it, vi } from 'vitest';
import { GifWriter } from './gifWriter';
import { firstDifference } from './exportFixtures';
import { gifsicleInfo, omggifFrames } from './independentImageReaders';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

function rgbPalette(count: number): Uint8Array {
  return Uint8Array.from({ length: count * 3 }, (_, i) => (i * 37 + 11) & 255);
}

/** What a reader draws for the indices: index 0 transparent, any other its table colour, opaque. */
function drawn(indices: Uint8Array, palette: Uint8Array): Uint8Array {
  const rgba = new Uint8Array(indices.length * 4);
  indices.forEach((index, i) => {
    if (index !== 0) rgba.set([palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], 255], i * 4);
  });
  return rgba;
}

function noiseIndices(length: number, colours: number, seed: number): Uint8Array {
  let state = seed;
  return Uint8Array.from({ length }, () => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 16) % colours;
  });
}

function gifOf(frames: { indices: Uint8Array; palette: Uint8Array; delayMs: number }[], width: number, height: number) {
  const writer = new GifWriter();
  for (const frame of frames) writer.addFrame(frame.indices, width, height, { rgbPalette: frame.palette, delayMs: frame.delayMs });
  writer.finish();
  return writer.bytes();
}

describe('GifWriter', () => {
  it.each([
    ['2 colours', 2, 40, 30],
    ['3 colours in a table of 4', 3, 17, 9],
    ['256 colours of noise, enough codes to fill the table many times', 256, 300, 200],
    ['a long run of one colour', 1, 500, 100],
  ])('writes frames of %s that omggif decodes exactly', (_, colours, width, height) => {
    const palette = rgbPalette(Math.max(2, colours));
    const indices = colours === 1 ? new Uint8Array(width * height).fill(1) : noiseIndices(width * height, colours, colours);
    const gif = gifOf([{ indices, palette, delayMs: 100 }], width, height);
    const decoded = omggifFrames(gif);
    expect(decoded.frames).toHaveLength(1);
    expect(firstDifference(decoded.frames[0].rgba, drawn(indices, palette))).toBeNull();
  });

  it('puts the first palette in the global table and each later one in a local table, and loops forever', () => {
    const first = rgbPalette(3);
    const second = Uint8Array.of(0, 0, 0, 1, 2, 3, 250, 251, 252, 9, 9, 9, 8, 8, 8);
    const frames = [
      { indices: Uint8Array.of(0, 1, 2, 1), palette: first, delayMs: 100 },
      { indices: Uint8Array.of(4, 3, 2, 1), palette: second, delayMs: 50 },
      { indices: Uint8Array.of(1, 1, 1, 0), palette: first, delayMs: 1234 },
    ];
    const gif = gifOf(frames, 2, 2);
    const decoded = omggifFrames(gif);
    expect(decoded.loopCount).toBe(0);
    expect(decoded.frames.map((f) => [f.delay, f.disposal, f.transparentIndex, f.hasLocalPalette])).toEqual([
      [10, 2, 0, false],
      [5, 2, 0, true],
      [123, 2, 0, true],
    ]);
    decoded.frames.forEach((frame, n) => expect(frame.rgba).toEqual(drawn(frames[n].indices, frames[n].palette)));
    const info = gifsicleInfo(gif);
    expect(info).toContain('loop forever');
    expect(info).toContain('global color table [4]');
    // The second palette of 5 colours is padded with black to 8.
    expect(info).toMatch(/image #1 2x2 transparent 0\n\s+local color table \[8\][^]*7: #000000/);
    expect(info.match(/disposal background/g)).toHaveLength(3);
  });

  it('refuses frames that do not fit their size or palette', () => {
    const writer = new GifWriter();
    expect(() => writer.addFrame(new Uint8Array(3), 2, 2, { rgbPalette: rgbPalette(2), delayMs: 10 })).toThrow(
      'a 2x2 frame needs 4 indices',
    );
    expect(() => writer.addFrame(new Uint8Array(4), 2, 2, { rgbPalette: rgbPalette(1), delayMs: 10 })).toThrow(
      'a GIF palette holds 2 to 256 colours (got 1)',
    );
  });
});
