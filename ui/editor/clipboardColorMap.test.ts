import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { fitClipboardImage, mapClipboardColors } from './clipboardColorMap';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);
const blue = packRgba(0, 0, 255);

describe('mapping copied colours onto a palette', () => {
  it('finds a colour the palette has, appends one it lacks in slot order, and maps what the pixels do not use to 0', () => {
    const mapped = mapClipboardColors(
      ['transparent', '#ff0000', '#00ff00', '#0000ff', '#00000000'],
      [Uint8Array.from([0, 3, 2]), Uint8Array.from([4, 3])],
      [0, green],
    );
    expect(mapped).toEqual({ slots: expect.any(Uint8Array), colors: [0, green, blue] });
    if ('error' in mapped) return;
    expect(Array.from(mapped.slots.slice(0, 5))).toEqual([0, 0, 1, 2, 0]);
  });

  it('refuses only when a colour the pixels need has no slot left', () => {
    const full = Array.from({ length: 256 }, (_, slot) => (slot === 0 ? 0 : packRgba(slot, 0, 9)));
    full[200] = red;
    const colors = ['transparent', '#ff0000', '#00ff00'];
    expect(mapClipboardColors(colors, [Uint8Array.from([1])], full)).not.toHaveProperty('error');
    expect(mapClipboardColors(colors, [Uint8Array.from([1, 2])], full)).toEqual({
      error: 'palette is full (255 opaque colors): remove a color first',
    });
  });

  it('fits an image into another canvas through the map: the shared top-left part, the rest transparent', () => {
    const slots = Uint8Array.from({ length: 256 }, (_, slot) => slot * 2);
    const wide = Uint8Array.from([1, 2, 3, 4, 5, 6]);
    expect(Array.from(fitClipboardImage(wide, 3, 2, slots, 2, 3))).toEqual([2, 4, 8, 10, 0, 0]);
  });
});
