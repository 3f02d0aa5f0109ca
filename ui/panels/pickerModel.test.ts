import { describe, expect, it } from 'vitest';
import { readHexRgb } from '../core/document/color';
import { hsvToRgb, rgbToHsv } from './hsvColor';
import { colorAtPosition, hexEntryValue, positionOfColor, splitPickerValue, type PickerMode } from './pickerModel';

const colors = ['#000000', '#ffffff', '#ff0000', '#00ff00', '#0000ff', '#ff8800', '#14141a', '#7f7f80', '#e298ac', '#2f4373', '#010203'];
const modes: PickerMode[] = ['okhsl', 'hsv'];

describe('picker colour models', () => {
  it.each(modes.flatMap((mode) => colors.map((color) => [mode, color] as const)))(
    '%s shows %s and gives it back within one unit per channel',
    (mode, color) => {
      const back = readHexRgb(colorAtPosition(mode, positionOfColor(mode, color)));
      const given = readHexRgb(color);
      for (const channel of ['r', 'g', 'b'] as const) expect(Math.abs(back[channel] - given[channel])).toBeLessThanOrEqual(1);
    },
  );

  it.each([
    [255, 0, 0, { h: 0, s: 1, v: 1 }],
    [0, 255, 0, { h: 1 / 3, s: 1, v: 1 }],
    [0, 0, 255, { h: 2 / 3, s: 1, v: 1 }],
    [255, 0, 128, { h: (6 - 128 / 255) / 6, s: 1, v: 1 }],
    [0, 0, 0, { h: 0, s: 0, v: 0 }],
    [100, 100, 100, { h: 0, s: 0, v: 100 / 255 }],
  ])('HSV of (%i, %i, %i)', (r, g, b, hsv) => {
    const got = rgbToHsv(r, g, b);
    expect(got.h).toBeCloseTo(hsv.h, 9);
    expect(got.s).toBeCloseTo(hsv.s, 9);
    expect(got.v).toBeCloseTo(hsv.v, 9);
    const rgb = hsvToRgb(got.h, got.s, got.v);
    expect([rgb.r, rgb.g, rgb.b].map(Math.round)).toEqual([r, g, b]);
  });

  it('keeps the alpha digits apart from the colour, lower-cased', () => {
    expect(splitPickerValue('#FF880080')).toEqual({ color: '#ff8800', alpha: '80' });
    expect(splitPickerValue('#FF8800')).toEqual({ color: '#ff8800', alpha: '' });
  });

  it.each([
    ['FF8800', '80', '#ff880080'],
    ['#ff 88 00', '', '#ff8800'],
    ['ff880040', '80', '#ff880040'],
    ['fff', '80', null],
    ['ff88zz', '', null],
  ])('a hex entry of %j (alpha %j) gives %j', (typed, alpha, expected) => {
    expect(hexEntryValue(typed, alpha)).toBe(expected);
  });
});
