import { describe, expect, it } from 'vitest';
import { toDocumentFile } from '../../document/toDocumentFile';
import { executeOp } from '../executeOp';
import { numberedColors, paletteHistory } from './paletteTestDocument';

function nightHistory() {
  return paletteHistory({
    palette: { colors: numberedColors(8), variants: [{ id: 'variant-night', name: 'night', colors: [] }] },
  });
}

describe('palette ops refuse a text that is no colour', () => {
  it.each<[string, Record<string, unknown>, string]>([
    ['setPaletteColor', { index: 2, color: 'nope-123' }, 'invalid color: nope-123 (to free a slot use removePaletteColor)'],
    ['setPaletteColor', { index: 2, color: '#zzzzzz' }, 'invalid color: #zzzzzz (to free a slot use removePaletteColor)'],
    ['addPaletteColor', { color: 'nope-123' }, 'invalid color: nope-123'],
    ['addPaletteColor', { color: ' #ff0000' }, 'invalid color:  #ff0000'],
    ['importPalette', { colors: ['#abcdef', 'nope-123'] }, 'invalid color: nope-123'],
    ['setVariantColor', { variantId: 'variant-night', index: 2, color: 'nope-123' }, 'invalid color: nope-123 (null returns the slot to the base color)'],
    // A short text used to read as transparent, so its pixels were cleared.
    ['removePaletteColor', { index: 2, onUsed: { mergeTo: 'nope' } }, 'mergeTo is not in the palette: nope'],
  ])('%s %j', (name, fields, error) => {
    const history = nightHistory();
    const before = JSON.stringify(toDocumentFile(history.doc));
    expect(executeOp(history, { op: name, ...fields })).toEqual({ ok: false, error });
    expect(JSON.stringify(toDocumentFile(history.doc))).toBe(before);
    expect(history.revision).toBe(0);
  });

  it('still takes every form of a colour text', () => {
    const history = nightHistory();
    expect(executeOp(history, { op: 'addPaletteColor', color: 'ABCDEF' })).toMatchObject({ ok: true, index: 8 });
    expect(executeOp(history, { op: 'addPaletteColor', color: '#12345680' })).toMatchObject({ ok: true, index: 9 });
    expect(executeOp(history, { op: 'removePaletteColor', index: 2, onUsed: { mergeTo: '#330000' } })).toMatchObject({ ok: true });
    expect(history.doc.palette.colors.slice(-2)).toEqual([0xabcdefff, 0x12345680]);
  });
});
