import { describe, expect, it } from 'vitest';
import { PixelWriteLog } from './pixelWriteLog';

describe('PixelWriteLog', () => {
  it('keeps the slot from before the first write in every tile of a canvas that tiles do not divide', () => {
    const width = 130;
    const height = 70;
    const pixels = new Uint8Array(width * height);
    const log = new PixelWriteLog(width, height);
    const writes: [number, number, number][] = [
      [129, 69, 7],
      [0, 0, 1],
      [64, 5, 2],
      [63, 64, 3],
      [0, 0, 4],
    ];
    for (const [x, y, slot] of writes) {
      log.note(x, y, pixels[y * width + x]);
      pixels[y * width + x] = slot;
    }
    expect([log.wrote(129, 69), log.wrote(64, 5), log.wrote(65, 5), log.wrote(128, 69)]).toEqual([true, true, false, false]);
    const { indices, before, after } = log.changes(pixels);
    expect(Array.from(indices)).toEqual([69 * width + 129, 0, 5 * width + 64, 64 * width + 63]);
    expect(Array.from(before)).toEqual([0, 0, 0, 0]);
    expect(Array.from(after)).toEqual([7, 4, 2, 3]);
  });

  it('leaves out pixels that hold their old slot again, yet counts them as touched', () => {
    const pixels = Uint8Array.of(5, 6);
    const log = new PixelWriteLog(2, 1);
    log.note(0, 0, 5);
    pixels[0] = 9;
    pixels[0] = 5;
    expect(log.touched).toBe(true);
    expect(log.changes(pixels).indices).toHaveLength(0);
  });
});
