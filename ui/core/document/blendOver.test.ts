import { describe, expect, it } from 'vitest';
import { blendOver } from './blendOver';
import { packRgba } from './color';

describe('blendOver', () => {
  it('keeps a translucent top as it is over transparent', () => {
    expect(blendOver(packRgba(51, 102, 204, 128), 0)).toBe(packRgba(51, 102, 204, 128));
  });

  it('gives an opaque result over an opaque bottom', () => {
    // Red at 128 over blue: red 255·128/255 rounds to 128, blue 255·127/255 is 127.
    expect(blendOver(packRgba(255, 0, 0, 128), packRgba(0, 0, 255))).toBe(packRgba(128, 0, 127, 255));
  });

  it('mixes two translucent colours by their weights', () => {
    // out alpha = 100 + 100·155/255 = 160.78 → 161
    // red = (200·100 + 50·100·155/255) / 161 = 143.1 → 143
    expect(blendOver(packRgba(200, 0, 0, 100), packRgba(50, 0, 0, 100))).toBe(packRgba(143, 0, 0, 161));
  });

  it('rounds an exact half up where floating point would leave it just below', () => {
    // alpha = 1 + 33·254/255 = 33.87 → 34; red = (5·1·255 + 170·33·254) / (255·34) = 164.5 exactly.
    expect(blendOver(packRgba(5, 0, 0, 1), packRgba(170, 0, 0, 33))).toBe(packRgba(165, 0, 0, 34));
  });

  it('returns the bottom under a transparent top and the top when it is opaque', () => {
    const bottom = packRgba(1, 2, 3, 4);
    expect(blendOver(0, bottom)).toBe(bottom);
    expect(blendOver(packRgba(9, 9, 9), bottom)).toBe(packRgba(9, 9, 9));
  });
});
