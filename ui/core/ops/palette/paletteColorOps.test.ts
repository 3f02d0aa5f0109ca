import { describe, expect, it } from 'vitest';
import { cloneDocument } from '../../document/cloneDocument';
import { paletteSlotLimit } from '../../document/palette';
import { executeOp } from '../executeOp';
import { numberedColors, paletteHistory } from './paletteTestDocument';

describe('setPaletteColor', () => {
  it('recolours a slot as one undo step, counting its pixels in every image once', () => {
    const history = paletteHistory();
    expect(executeOp(history, { op: 'setPaletteColor', index: 2, color: '#00ff0080' })).toEqual({
      ok: true,
      changed: 2,
      index: 2,
    });
    expect(history.doc.palette.colors[2]).toBe(0x00ff0080);
    history.undo();
    expect(history.doc.palette.colors).toEqual(numberedColors(8));
  });

  it('records nothing for the colour the slot already holds', () => {
    const history = paletteHistory();
    expect(executeOp(history, { op: 'setPaletteColor', index: 3, color: '#330000' })).toEqual({
      ok: true,
      changed: 0,
      index: 3,
    });
    expect(history.canUndo).toBe(false);
  });

  it.each([
    [{ index: 0, color: '#ffffff' }, 'palette index 0 is the reserved transparent slot'],
    [{ index: 3, color: 'transparent' }, 'invalid color: transparent (to free a slot use removePaletteColor)'],
    [{ index: 3, color: 255 }, 'invalid color: 255 (to free a slot use removePaletteColor)'],
    [
      { index: 3, color: '#110000FF' },
      'color #110000 is already at palette index 1 \u2014 merge via removePaletteColor {mergeTo}',
    ],
  ])('refuses %j', (fields, error) => {
    expect(executeOp(paletteHistory(), { op: 'setPaletteColor', ...fields })).toEqual({ ok: false, error });
  });
});

describe('addPaletteColor', () => {
  it('appends the colour unnamed and in the tray', () => {
    const history = paletteHistory({ palette: { colors: numberedColors(3), names: [null, 'one'] } });
    expect(executeOp(history, { op: 'addPaletteColor', color: '#abcdef' })).toEqual({ ok: true, changed: 0, index: 3 });
    expect(history.doc.palette).toEqual({ colors: [...numberedColors(3), 0xabcdefff], names: [null, 'one'] });
  });

  it.each([
    ['a transparent colour', 'transparent', 'invalid color: transparent'],
    ['a present colour, even when full', '#110000', 'color #110000 is already at palette index 1'],
    ['a new colour', '#abcdef', 'palette is full (255 opaque colors): remove a color first'],
  ])('refuses %s on a palette of 256 slots', (_case, color, error) => {
    const history = paletteHistory({ palette: { colors: numberedColors(paletteSlotLimit) } });
    history.doc.palette.colors[1] = 0x110000ff;
    expect(executeOp(history, { op: 'addPaletteColor', color })).toEqual({ ok: false, error });
    expect(history.doc.palette.colors).toHaveLength(paletteSlotLimit);
  });
});

describe('importPalette', () => {
  it('adds new colours once, in order, and names present unnamed slots, all in one undo step', () => {
    const history = paletteHistory({ palette: { colors: numberedColors(3), names: [null, 'one'] } });
    const before = cloneDocument(history.doc);
    const result = executeOp(history, {
      op: 'importPalette',
      colors: ['#ff0000', '#220000', '#FF0000', '#110000', '#00ff00', '#0000ff', '#0000ff'],
      names: [' red ', 'second', 'again', 'renamed', null, '', 'late'],
    });
    expect(result).toEqual({ ok: true, changed: 3 });
    expect(history.doc.palette.colors).toEqual([...numberedColors(3), 0xff0000ff, 0x00ff00ff, 0x0000ffff]);
    expect(history.doc.palette.names).toEqual([null, 'one', 'second', 'red', null, null]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('reads an entry that is not text as the text it shows', () => {
    const history = paletteHistory({ palette: { colors: numberedColors(3) } });
    expect(executeOp(history, { op: 'importPalette', colors: [123456] })).toEqual({ ok: true, changed: 1 });
    expect(history.doc.palette.colors.at(-1)).toBe(0x123456ff);
  });

  it('names a present slot without adding a colour, and records nothing when nothing is new', () => {
    const history = paletteHistory({ palette: { colors: numberedColors(3) } });
    expect(executeOp(history, { op: 'importPalette', colors: ['#110000'], names: ['dark'] })).toEqual({
      ok: true,
      changed: 0,
    });
    expect(history.doc.palette.names).toEqual([null, 'dark', null]);
    history.undo();
    expect(history.doc.palette).toEqual({ colors: numberedColors(3) });

    expect(executeOp(history, { op: 'importPalette', colors: ['#110000', '#220000'] })).toEqual({
      ok: true,
      changed: 0,
    });
    expect(history.canUndo).toBe(false);
  });

  it.each([
    [{ colors: [] }, 'importPalette needs a non-empty colors array'],
    [{ colors: '#ff0000' }, 'importPalette needs a non-empty colors array'],
    [{ colors: ['#ff0000'], names: [] }, 'importPalette names must align with colors (same length)'],
    [{ colors: ['#ff0000', 'transparent'] }, 'invalid color: transparent'],
    [{ colors: ['#ff0000', 1234] }, 'invalid color: 1234'],
    [{ colors: ['#ff0000', { hex: '#00ff00' }] }, 'invalid color: {"hex":"#00ff00"}'],
    [{ colors: [{ toString: 'x' }] }, 'invalid color: {"toString":"x"}'],
    [{ colors: [['#00ff00']] }, 'invalid color: ["#00ff00"]'],
  ])('refuses %j', (fields, error) => {
    const history = paletteHistory();
    expect(executeOp(history, { op: 'importPalette', ...fields })).toEqual({ ok: false, error });
    expect(history.doc.palette.colors).toEqual(numberedColors(8));
  });

  it('refuses more colours than the palette holds', () => {
    const history = paletteHistory({ palette: { colors: numberedColors(250) } });
    const colors = Array.from({ length: 7 }, (_, i) => `#0000${(i + 1).toString(16).padStart(2, '0')}`);
    expect(executeOp(history, { op: 'importPalette', colors })).toEqual({
      ok: false,
      error: 'importPalette exceeds the palette limit: 249 + 7 new > 255 opaque colors',
    });
  });
});
