import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { fixtureDocument, layer } from '../core/document/documentFixtures';
import { editorWith } from './editorFixtures';

const red = packRgba(255, 0, 0);

function paletteEditor(colors = [0, red]) {
  return editorWith(fixtureDocument({ palette: { colors }, layers: [layer('A')] }));
}

describe('importPaletteFile', () => {
  it('adds the new colours with their names, titled by the file or its name', () => {
    const { editor, history } = paletteEditor();
    const gpl = 'GIMP Palette\nName: Dawn\n255 0 0 Red\n0 0 255 Blue\n';
    expect(editor.importPaletteFile('/home/me/dawn.gpl', gpl)).toEqual({ title: 'Dawn' });
    expect(history.doc.palette.colors).toEqual([0, red, packRgba(0, 0, 255)]);
    expect(history.doc.palette.names).toEqual([null, 'Red', 'Blue']);
    expect(editor.importPaletteFile('/home/me/greens.hex', '00ff00\n')).toEqual({ title: 'greens.hex' });
    expect(history.stepNames).toHaveLength(2);
  });

  it.each([
    ['an unreadable file', 'p.hex', 'red', '.hex line 1 is not a hex color: "red"'],
    ['a file of another kind', 'p.act', 'ff0000', 'unsupported palette file: p.act (.hex / .gpl)'],
  ])('reports %s and changes nothing', (_case, fileName, text, error) => {
    const { editor, history } = paletteEditor();
    expect(editor.importPaletteFile(fileName, text)).toEqual({ error });
    expect(history.doc.palette.colors).toEqual([0, red]);
  });

  it('passes on the refusal of a palette that would overflow', () => {
    const full = [0, ...Array.from({ length: 250 }, (_, i) => packRgba(i, 1, 1))];
    const { editor } = paletteEditor(full);
    const text = Array.from({ length: 10 }, (_, i) => `#0000${(i + 16).toString(16)}`).join('\n');
    expect(editor.importPaletteFile('ten.hex', text)).toEqual({
      error: 'importPalette exceeds the palette limit: 250 + 10 new > 255 opaque colors',
    });
  });
});

describe('importPaletteFromImage', () => {
  it('adds a reduced palette of the picture, dark to light', () => {
    const { editor, history } = paletteEditor();
    const rgba = Uint8Array.from([255, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250, 255, 0, 0, 0, 255]);
    expect(editor.importPaletteFromImage('sprite.png', rgba, 8)).toEqual({ title: 'sprite.png' });
    expect(history.doc.palette.colors).toEqual([0, red, packRgba(0, 0, 0), packRgba(250, 250, 250)]);
    expect(editor.importPaletteFromImage('sprite.png', rgba, 1)).toEqual({ title: 'sprite.png' });
    expect(history.doc.palette.colors).toHaveLength(5);
  });

  it('refuses a picture without an opaque pixel', () => {
    const { editor, history } = paletteEditor();
    expect(editor.importPaletteFromImage('empty.png', new Uint8Array(16), 8)).toEqual({ error: 'The image has no opaque pixels' });
    expect(history.stepNames).toEqual([]);
  });
});
