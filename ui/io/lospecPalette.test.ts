import { describe, expect, it } from 'vitest';
import { lospecPaletteUrl, parseLospecSlug } from './lospecSlug';
import { parseLospecPalette } from './parseLospecPalette';

describe('parseLospecSlug', () => {
  it.each<[string, string | null]>([
    ['My-Palette-8', 'my-palette-8'],
    ['  sweetie-16 ', 'sweetie-16'],
    ['', null],
    ['   ', null],
    ['-abc', null],
    ['with space', null],
    ['under_score', null],
    ['https://lospec.com/palette-list/Endesga-32', 'endesga-32'],
    ['lospec.com/palette-list/endesga-32.hex', 'endesga-32'],
    ['http://www.LOSPEC.com/palette-list/endesga-32.json', 'endesga-32'],
    ['https://lospec.com/palette-list/ice%2Dcream-gb?x=1#top', 'ice-cream-gb'],
    ['https://lospec.com/palette-list/', null],
    ['https://lospec.com/palette-list/a/b', null],
    ['https://lospec.com/palettes/endesga-32', null],
    ['https://example.com/palette-list/endesga-32', null],
    ['https://lospec.com.example.com/palette-list/endesga-32', null],
    ['https://lospec.com/palette-list/%E0%A4%A', null],
    ['https://lospec.com/palette-list/a%2Fb', null],
    ['http://[bad', null],
  ])('%j gives %j', (input, slug) => {
    expect(parseLospecSlug(input)).toBe(slug);
  });

  it('makes the JSON address of a slug', () => {
    expect(lospecPaletteUrl('endesga-32')).toBe('https://lospec.com/palette-list/endesga-32.json');
  });
});

describe('parseLospecPalette', () => {
  it('reads the colours in lower case with "#" and the trimmed name as the title', () => {
    const text = JSON.stringify({ name: '  Endesga 4 ', author: 'x', colors: ['BE4A2F', 'd77643', '12345678'] });
    expect(parseLospecPalette(text)).toEqual({
      ok: true,
      colors: ['#be4a2f', '#d77643', '#12345678'],
      names: [null, null, null],
      title: 'Endesga 4',
    });
    expect(parseLospecPalette(JSON.stringify({ name: '   ', colors: ['000000'] }))).toMatchObject({ title: null });
    expect(parseLospecPalette(JSON.stringify({ name: 7, colors: ['000000'] }))).toMatchObject({ title: null });
  });

  it.each([
    ['<html>Not found</html>', 'Lospec response is not JSON'],
    ['[]', 'Lospec response has no colors array'],
    ['null', 'Lospec response has no colors array'],
    ['{"colors": "ff0000"}', 'Lospec response has no colors array'],
    ['{"colors": ["ff0000", "#00ff00"]}', 'Lospec response has a non-hex color: "#00ff00"'],
    ['{"colors": [16711680]}', 'Lospec response has a non-hex color: 16711680'],
    ['{"colors": [null]}', 'Lospec response has a non-hex color: null'],
    ['{"colors": []}', 'Lospec palette contains no colors'],
  ])('refuses %s', (text, error) => {
    expect(parseLospecPalette(text)).toEqual({ ok: false, error });
  });
});
