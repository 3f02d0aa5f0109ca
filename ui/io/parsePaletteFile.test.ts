import { describe, expect, it } from 'vitest';
import { parsePaletteFile } from './parsePaletteFile';

const lines = (...rows: string[]) => rows.join('\n');

describe('.hex palette files', () => {
  it.each([
    ['one colour a line, upper case', lines('FF0000', '00FF00', '0000FF'), ['#ff0000', '#00ff00', '#0000ff']],
    ['"#", CRLF, blank lines and a missing final newline', '#FF0000\r\n\r\n  #00ff00  \r\n0000ff', ['#ff0000', '#00ff00', '#0000ff']],
    ['";" and "//" comment lines', lines('; Paint.NET Palette File', '// exported', 'ffffff', '; end'), ['#ffffff']],
    ['eight digits keep their alpha', lines('#12345678', 'AABBCC'), ['#12345678', '#aabbcc']],
  ])('%s', (_case, text, colors) => {
    expect(parsePaletteFile('sweetie-16.hex', text)).toEqual({ ok: true, colors, names: colors.map(() => null), title: null });
  });

  it.each([
    ['a word', lines('ff0000', '', 'red'), '.hex line 3 is not a hex color: "red"'],
    ['seven digits, trimmed in the message', lines('ff0000', '  #1234567 '), '.hex line 2 is not a hex color: "#1234567"'],
    ['an inline comment', lines('; header', 'ff0000 ; red'), '.hex line 2 is not a hex color: "ff0000 ; red"'],
    ['only comments', lines('; nothing', '', '// here'), '.hex file contains no colors'],
  ])('refuses %s', (_case, text, error) => {
    expect(parsePaletteFile('p.hex', text)).toEqual({ ok: false, error });
  });
});

describe('.gpl palette files', () => {
  const gimp = lines(
    'GIMP Palette',
    'Name: Endesga 4',
    'Columns: 4',
    '#',
    '# comment line',
    ' 22  19  33\tInk',
    '255   0   0 Untitled',
    '  0 128 255   Sky blue  ',
    '  1   2   3',
  );

  it('reads the header fields, tab and space aligned columns, names and comments', () => {
    expect(parsePaletteFile('endesga.GPL', gimp)).toEqual({
      ok: true,
      colors: ['#161321', '#ff0000', '#0080ff', '#010203'],
      names: ['Ink', null, 'Sky blue', null],
      title: 'Endesga 4',
    });
  });

  it.each([
    ['leading blank lines, any letter case, blanks around the colon, CRLF', '\r\n gimp palette \r\nNAME :  Dawn \r\nchannels: RGB\r\n10 20 30 One', 'Dawn', ['#0a141e']],
    ['an empty name means no title', lines('GIMP Palette', 'Name:', '10 20 30'), null, ['#0a141e']],
  ])('%s', (_case, text, title, colors) => {
    expect(parsePaletteFile('x.gpl', text)).toMatchObject({ ok: true, title, colors });
  });

  it.each([
    ['no header', lines('Name: x', '1 2 3'), '.gpl file must start with "GIMP Palette"'],
    ['an empty file', '\n\n', '.gpl file must start with "GIMP Palette"'],
    ['a channel over 255', lines('GIMP Palette', '1 2 3', '256 0 0'), '.gpl line 3 has a channel over 255'],
    ['two numbers', lines('GIMP Palette', '', '12 34'), '.gpl line 3 is not "R G B [name]": "12 34"'],
    ['four digits', lines('GIMP Palette', '1000 0 0'), '.gpl line 2 is not "R G B [name]": "1000 0 0"'],
    ['a colour glued to its name', lines('GIMP Palette', '1 2 3red'), '.gpl line 2 is not "R G B [name]": "1 2 3red"'],
    ['no colour', lines('GIMP Palette', 'Name: empty', '# nothing'), '.gpl file contains no colors'],
  ])('refuses %s', (_case, text, error) => {
    expect(parsePaletteFile('x.gpl', text)).toEqual({ ok: false, error });
  });
});

describe('parsePaletteFile', () => {
  it.each(['palette.txt', 'palette', 'palette.hex.bak'])('refuses %s by its extension', (fileName) => {
    expect(parsePaletteFile(fileName, 'ff0000')).toEqual({
      ok: false,
      error: `unsupported palette file: ${fileName} (.hex / .gpl)`,
    });
  });
});
