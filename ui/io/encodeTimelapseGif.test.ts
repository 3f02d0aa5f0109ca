import { describe, expect, it, vi } from 'vitest';
import { packRgba } from '../core/document/color';
import { encodeTimelapseGif } from './encodeTimelapseGif';
import { gifsicleInfo, omggifFrames } from './independentImageReaders';
import { pickTimelapseFrames } from './pickTimelapseFrames';
import { encodeRunLengths, type TimelapseSnapshot } from './timelapseSnapshot';

vi.setConfig({ testTimeout: 30_000 });

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);
const faint = packRgba(0, 0, 255, 100);

function snapshot(w: number, h: number, pixels: number[], palette: number[]): TimelapseSnapshot {
  return { t: 0, w, h, palette, rle: encodeRunLengths(Uint8Array.from(pixels)) };
}

describe('encodeTimelapseGif', () => {
  it('writes one frame per chosen index at the last size × scale, each in its own palette, at max(10, 1000 / fps) ms', async () => {
    const snapshots = [
      snapshot(1, 1, [1], [0, red]),
      snapshot(2, 1, [1, 2], [0, green, faint]),
      snapshot(2, 1, [2, 1], [0, red, green]),
    ];
    const indices = pickTimelapseFrames(3, 30, 24);
    const gif = await encodeTimelapseGif(snapshots, indices, 24, 2);
    const decoded = omggifFrames(gif);
    expect([decoded.width, decoded.height, decoded.loopCount]).toEqual([4, 2, 0]);
    expect(decoded.frames).toHaveLength(3 + 23);
    // 1000 / 24 ≈ 41.7 ms → 42 ms → 4 hundredths.
    expect(new Set(decoded.frames.map((frame) => frame.delay))).toEqual(new Set([4]));
    const row = (frame: number) => [...decoded.frames[frame].rgba.subarray(0, 16)];
    expect(row(0)).toEqual([255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0]);
    // The faint colour is below half opacity and goes transparent.
    expect(row(1)).toEqual([0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0]);
    expect(row(25)).toEqual([0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255]);
    const info = gifsicleInfo(gif);
    expect(info).toContain('26 images');
    expect(info).toContain('loop forever');
    expect(info.match(/delay 0\.04s/g)).toHaveLength(26);
  });

  it('decodes each frame just before it is written and reports it, never the whole recording first', async () => {
    const snapshots = Array.from({ length: 4 }, (_, k) => snapshot(2, 1, [k % 2, 1], [0, red]));
    const events: string[] = [];
    const watched = new Proxy(snapshots, {
      get(target, key, receiver) {
        if (typeof key === 'string' && /^\d+$/.test(key)) events.push(`read ${key}`);
        return Reflect.get(target, key, receiver);
      },
    });
    await encodeTimelapseGif(watched, [0, 1, 2, 3], 24, 1, (done, total) => events.push(`done ${done}/${total}`));
    // The last snapshot is looked at first for the frame size only.
    expect(events).toEqual([
      'read 3',
      'read 0',
      'done 1/4',
      'read 1',
      'done 2/4',
      'read 2',
      'done 3/4',
      'read 3',
      'done 4/4',
    ]);
  });
});
