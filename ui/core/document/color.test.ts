import { describe, expect, it } from 'vitest';
import { colorDistanceSq, formatHexColor, isColorText, packRgba, parseHexColor, toByte, unpackRgba } from './color';

describe('colour text', () => {
  it.each([
    ['#FF000080', { r: 255, g: 0, b: 0, a: 128 }, '#ff000080'],
    ['ff0000', { r: 255, g: 0, b: 0, a: 255 }, '#ff0000'],
    ['#1234567', { r: 0x12, g: 0x34, b: 0x56, a: 255 }, '#123456'],
    ['#abcdef12ff', { r: 0xab, g: 0xcd, b: 0xef, a: 0x12 }, '#abcdef12'],
  ])('%s parses to its channels and formats in canonical form', (text, channels, formatted) => {
    const color = parseHexColor(text);
    expect(unpackRgba(color)).toEqual(channels);
    expect(formatHexColor(color)).toBe(formatted);
  });

  it.each(['#00000000', '#ff000000', 'transparent', '', null, undefined, '#12345', '12345'])(
    '%s parses to transparent 0',
    (text) => {
      expect(parseHexColor(text)).toBe(0);
    },
  );

  it('formats alpha 0 as "transparent"', () => {
    expect(formatHexColor(0)).toBe('transparent');
    expect(formatHexColor(packRgba(10, 20, 30, 0))).toBe('transparent');
  });
});

describe('isColorText', () => {
  it.each(['#ff0000', 'FF0000', '#Ff000080', '#00000000', 'transparent', ''])('accepts %j', (text) => {
    expect(isColorText(text)).toBe(true);
  });

  it.each(['nope-123', '#zzzzzz', ' #ff0000', '#ff0000 ', '#12345', '#1234567', '#abcdef12ff', '##ff0000', 'red', 'Transparent'])(
    'refuses %j',
    (text) => {
      expect(isColorText(text)).toBe(false);
    },
  );
});

describe('packing', () => {
  it('gives unsigned values and masks every channel to a byte', () => {
    expect(packRgba(255, 0, 0)).toBe(0xff0000ff);
    expect(packRgba(255, 255, 255, 255)).toBe(0xffffffff);
    expect(packRgba(256, 257, -1, 0x180)).toBe(0x0001ff80);
  });

  it('unpacks what it packed, also from a signed value', () => {
    expect(unpackRgba(packRgba(200, 100, 50, 25))).toEqual({ r: 200, g: 100, b: 50, a: 25 });
    expect(unpackRgba(0xff0000ff | 0)).toEqual({ r: 255, g: 0, b: 0, a: 255 });
  });
});

describe('toByte', () => {
  it.each([
    [127.5, 128],
    [-0.5, 0],
    [254.49, 254],
    [300, 255],
    [-7, 0],
    [NaN, 0],
    [Infinity, 0],
    [-Infinity, 0],
  ])('%s → %s', (value, byte) => {
    expect(Object.is(toByte(value), byte)).toBe(true);
  });
});

describe('colorDistanceSq', () => {
  it('sums the squared differences of all four channels', () => {
    expect(colorDistanceSq(packRgba(10, 20, 30, 40), packRgba(13, 16, 30, 50))).toBe(9 + 16 + 0 + 100);
    expect(colorDistanceSq(0, 0xffffffff)).toBe(260100);
    expect(colorDistanceSq(0xffffffff, 0xffffffff | 0)).toBe(0);
  });
});
