import { describe, expect, it, vi } from 'vitest';
import type { Ramp } from '../core/document/ramp';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';
import { cyclePaletteAt } from './colorCycles';
import { encodeGif } from './encodeGif';
import { fixturePalette, framesDocument } from './exportFixtures';
import { gifsicleInfo, omggifFrames } from './independentImageReaders';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

/** What a GIF reader should draw for slot pixels: slots below half opacity transparent, others opaque. */
function expectedRgba(indices: Uint8Array, colors: readonly number[], scale = 1, width = 4): Uint8Array {
  const height = indices.length / width;
  const rgba = new Uint8Array(indices.length * 4 * scale * scale);
  for (let y = 0; y < height * scale; y++) {
    for (let x = 0; x < width * scale; x++) {
      const color = colors[indices[Math.floor(y / scale) * width + Math.floor(x / scale)]];
      if ((color & 255) >= 128) rgba.set([color >>> 24, (color >>> 16) & 255, (color >>> 8) & 255, 255], (y * width * scale + x) * 4);
    }
  }
  return rgba;
}

describe('encodeGif', () => {
  it('writes every frame in palette colours, leaving out colours below half opacity', () => {
    const document = framesDocument(3);
    // Slot 4 (alpha 100) goes transparent; slot 3 at alpha 200 is drawn opaque.
    document.palette.colors[3] = (fixturePalette[3] & ~255) | 200;
    document.cels.get('paint:f2')!.pixels[5] = 4;
    const gif = encodeGif(document);
    const decoded = omggifFrames(gif);
    expect(decoded.loopCount).toBe(0);
    expect(decoded.frames).toHaveLength(3);
    decoded.frames.forEach((frame, k) => {
      expect(frame.rgba).toEqual(expectedRgba(flattenFrameIndices(document, `f${k + 1}`), document.palette.colors));
      expect([frame.delay, frame.disposal, frame.transparentIndex, frame.hasLocalPalette]).toEqual([10, 2, 0, k > 0]);
    });
    expect(decoded.frames[1].rgba[5 * 4 + 3]).toBe(0);
  });

  it('enlarges by the scale, keeps only the chosen frames and applies one delay when given', () => {
    const document = framesDocument(4);
    const decoded = omggifFrames(encodeGif(document, { scale: 3, frameIds: ['f4', 'f2'], delayMs: 4 }));
    expect([decoded.width, decoded.height]).toEqual([12, 9]);
    // Frames keep document order; a delay below 10 ms becomes 10 ms, one hundredth.
    expect(decoded.frames.map((frame) => frame.delay)).toEqual([1, 1]);
    expect(decoded.frames[0].rgba).toEqual(expectedRgba(flattenFrameIndices(document, 'f2'), document.palette.colors, 3));
    expect(decoded.frames[1].rgba).toEqual(expectedRgba(flattenFrameIndices(document, 'f4'), document.palette.colors, 3));
  });

  it('pads a palette of transparency alone to two colours', () => {
    const document = framesDocument(1);
    document.palette.colors = [0];
    document.cels.get('paint:f1')!.pixels.fill(0);
    const gif = encodeGif(document);
    expect(gifsicleInfo(gif)).toContain('global color table [2]');
    expect(omggifFrames(gif).frames[0].rgba.every((byte) => byte === 0)).toBe(true);
  });

  it('bakes colour cycles into frames with their own delays and palettes when asked', () => {
    const document = framesDocument(2);
    const cycle: Ramp = { id: 'ramp-1', name: 'fire', indices: [1, 2, 3], cycle: { stepMs: 150, direction: 'forward', enabled: true } };
    document.ramps = [cycle];
    const baked = omggifFrames(encodeGif(document, { bakeCycles: true }));
    expect(baked.frames.slice(0, 4).map((frame) => frame.delay)).toEqual([10, 5, 5, 10]);
    const atThird = cyclePaletteAt(document, 150)!;
    expect(baked.frames[2].rgba).toEqual(expectedRgba(flattenFrameIndices(document, 'f2'), atThird));
    // Without baking the cycles do not show: one GIF frame per document frame.
    expect(omggifFrames(encodeGif(document)).frames).toHaveLength(2);
  });
});
