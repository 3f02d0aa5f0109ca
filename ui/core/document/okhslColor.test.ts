import { describe, expect, it } from 'vitest';
import { linearSrgbToOklab, linearToSrgb, oklabToLinearSrgb, srgbToLinear } from './oklab';
import { oklabToOkhsl, okhslToOklab } from './okhsl';
import { hexToOkhsl, okhslToHex, okhslToRgb, rgbToOkhsl, shiftOkhsl } from './okhslColor';

describe('OKLab', () => {
  it('gives the published values for sRGB red and white', () => {
    const [L, a, b] = linearSrgbToOklab(1, 0, 0);
    expect(L).toBeCloseTo(0.627955, 6);
    expect(a).toBeCloseTo(0.224863, 6);
    expect(b).toBeCloseTo(0.125846, 6);
    expect(linearSrgbToOklab(1, 1, 1)[0]).toBeCloseTo(1, 7);
  });

  it('inverts its forward transform and the sRGB transfer', () => {
    const back = oklabToLinearSrgb(...linearSrgbToOklab(0.2, 0.5, 0.8));
    back.forEach((channel, i) => expect(channel).toBeCloseTo([0.2, 0.5, 0.8][i], 6));
    for (const v of [0, 0.003, 0.04, 0.5, 1]) expect(linearToSrgb(srgbToLinear(v))).toBeCloseTo(v, 9);
  });
});

describe('Okhsl', () => {
  it('gives the published hue, saturation and lightness of pure red', () => {
    const { h, s, l } = rgbToOkhsl(255, 0, 0);
    expect(h * 360).toBeCloseTo(29.23, 2);
    expect(s).toBeCloseTo(1, 4);
    expect(l).toBeCloseTo(0.568, 3);
  });

  it.each([
    [255, 255, 255],
    [0, 0, 0],
    [128, 128, 128],
    [1, 1, 1],
    [254, 254, 254],
  ])('reads grey %s,%s,%s with hue 0 and saturation 0', (r, g, b) => {
    const { h, s } = rgbToOkhsl(r, g, b);
    expect(Object.is(h, 0)).toBe(true);
    expect(Object.is(s, 0)).toBe(true);
  });

  it.each([
    [0.3, 0.9],
    [0.7, 0],
    [-2.5, 40],
  ])('gives white at lightness 1 and black at lightness 0 whatever the hue %s and saturation %s', (h, s) => {
    expect(okhslToRgb(h, s, 1)).toEqual({ r: 255, g: 255, b: 255 });
    expect(okhslToRgb(h, s, 0)).toEqual({ r: 0, g: 0, b: 0 });
    expect(okhslToRgb(h, s, 1.5)).toEqual({ r: 255, g: 255, b: 255 });
  });

  it('wraps the hue into one turn', () => {
    expect(okhslToRgb(1.25, 0.8, 0.5)).toEqual(okhslToRgb(0.25, 0.8, 0.5));
    expect(okhslToRgb(-0.25, 0.8, 0.5)).toEqual(okhslToRgb(0.75, 0.8, 0.5));
  });

  it('brings every sampled sRGB colour back to the same bytes', () => {
    const mismatches: string[] = [];
    for (let r = 0; r < 256; r += 15) {
      for (let g = 0; g < 256; g += 15) {
        for (let b = 0; b < 256; b += 15) {
          const { h, s, l } = rgbToOkhsl(r, g, b);
          const back = okhslToRgb(h, s, l);
          if (back.r !== r || back.g !== g || back.b !== b) mismatches.push(`${r},${g},${b}`);
        }
      }
    }
    expect(mismatches).toEqual([]);
  });

  it('guards near-black and near-white lightness on the way back', () => {
    expect(okhslToOklab(0.4, 0.5, 1 - 1e-10)).toEqual([1, 0, 0]);
    expect(okhslToOklab(0.4, 0.5, 1e-10)).toEqual([0, 0, 0]);
    const [, a, b] = okhslToOklab(0.4, 1e-10, 0.5);
    expect([a, b]).toEqual([0, 0]);
  });

  it('saturates rather than greys a chroma far outside sRGB', () => {
    // An orange-yellow hue at mid lightness: the gamut ends near chroma 0.13.
    const direction = [0.35, 0.94];
    const saturation = (chroma: number) => oklabToOkhsl(0.58, chroma * direction[0], chroma * direction[1]).s;
    expect(saturation(0.1)).toBeLessThan(1);
    expect(saturation(0.16)).toBeGreaterThan(1);
    expect(saturation(0.2)).toBeGreaterThan(1);
    expect(saturation(0.4)).toBeGreaterThan(1);
  });
});

describe('colour texts in Okhsl', () => {
  it('reads the first six digits and ignores alpha', () => {
    expect(hexToOkhsl('#ff000000')).toEqual(rgbToOkhsl(255, 0, 0));
    expect(hexToOkhsl('FF0000')).toEqual(rgbToOkhsl(255, 0, 0));
  });

  it('formats as #rrggbb', () => {
    expect(okhslToHex(0, 0, 1)).toBe('#ffffff');
    expect(okhslToHex(0.25, 0, 0.5)).toMatch(/^#([0-9a-f]{2})\1\1$/);
  });

  it('shifts hue in degrees and saturation and lightness in percent, clamped', () => {
    expect(shiftOkhsl('#3366cc', 0, 0, 0)).toBe('#3366cc');
    expect(shiftOkhsl('#3366cc', 360, 0, 0)).toBe('#3366cc');
    expect(shiftOkhsl('#3366cc', 0, 0, 100)).toBe('#ffffff');
    expect(shiftOkhsl('#3366cc', 0, -100, 0)).toMatch(/^#([0-9a-f]{2})\1\1$/);
    const { h } = hexToOkhsl(shiftOkhsl('#3366cc', 90, 0, 0));
    expect(h).toBeCloseTo((hexToOkhsl('#3366cc').h + 0.25) % 1, 2);
  });
});
