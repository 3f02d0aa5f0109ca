import { describe, expect, it } from 'vitest';
import { readHexRgb } from './color';
import { oklabRamp, rampDarkEnd } from './colorRamp';
import { linearSrgbToOklab, srgbToLinear } from './oklab';
import { hexToOkhsl } from './okhslColor';

function oklabOf(hex: string) {
  const { r, g, b } = readHexRgb(hex);
  return linearSrgbToOklab(srgbToLinear(r / 255), srgbToLinear(g / 255), srgbToLinear(b / 255));
}

describe('oklabRamp', () => {
  it.each([1, 0, -3, 2.5, NaN])('gives nothing for a count of %s', (n) => {
    expect(oklabRamp('#000000', '#ffffff', n)).toEqual([]);
  });

  it('keeps the two end texts lower-cased and cut to seven characters', () => {
    expect(oklabRamp('#FF0000AA', '#0000Ff', 2)).toEqual(['#ff0000', '#0000ff']);
  });

  it('puts the OKLab midpoint in the middle', () => {
    // OKLab L 0.5 grey is linear 0.125, sRGB 0.3886 → 99.
    expect(oklabRamp('#000000', '#ffffff', 3)).toEqual(['#000000', '#636363', '#ffffff']);
    const [middle] = oklabRamp('#ff8800', '#2255aa', 3).slice(1, 2);
    const [from, to, got] = [oklabOf('#ff8800'), oklabOf('#2255aa'), oklabOf(middle)];
    got.forEach((value, i) => expect(value).toBeCloseTo((from[i] + to[i]) / 2, 2));
  });

  it('twists the hue in the middle only', () => {
    const plain = oklabRamp('#ff0000', '#0000ff', 5);
    const twisted = oklabRamp('#ff0000', '#0000ff', 5, 90);
    expect([twisted[0], twisted[4]]).toEqual([plain[0], plain[4]]);
    expect(twisted[2]).not.toBe(plain[2]);
    // A full turn at the midpoint (sin(π/2) = 1) lands on the untwisted colour.
    expect(oklabRamp('#ff0000', '#0000ff', 3, 360)[1]).toBe(oklabRamp('#ff0000', '#0000ff', 3)[1]);
  });

  it('brings colours twisted far outside sRGB back saturated, not grey', () => {
    for (const hex of oklabRamp('#ff0000', '#0000ff', 5, 90).slice(1, -1)) {
      expect(hexToOkhsl(hex).s).toBeGreaterThan(0.5);
    }
  });
});

describe('rampDarkEnd', () => {
  it.each([
    [[], 'front'],
    [['#000000'], 'front'],
    [['#202020', '#808080', '#e0e0e0'], 'front'],
    [['#e0e0e0', '#202020'], 'back'],
    [['#808080', '#808080'], 'front'],
  ])('%j → %s', (colors, end) => {
    expect(rampDarkEnd(colors)).toBe(end);
  });
});
