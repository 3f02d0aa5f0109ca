import { describe, expect, it } from 'vitest';
import { cloneDocument } from '../../document/cloneDocument';
import type { PaletteVariant } from '../../document/paletteVariant';
import { executeOp } from '../executeOp';
import { numberedColors, paletteHistory } from './paletteTestDocument';

const night: PaletteVariant = { id: 'variant-night', name: 'night', colors: [null, 0x0000ffff] };
const dusk: PaletteVariant = { id: 'variant-dusk', name: 'dusk', colors: [] };

function variantHistory(variants: PaletteVariant[] = [night, dusk]) {
  return paletteHistory({
    palette: {
      colors: numberedColors(8),
      variants: variants.map((variant) => ({ ...variant })),
      activeVariantId: 'variant-night',
    },
  });
}

describe('the variant list', () => {
  it('adds empty variants and copies, keeping the active one, without an undo step', () => {
    const history = variantHistory();
    const empty = executeOp(history, { op: 'addVariant', name: ' day ' });
    const copy = executeOp(history, { op: 'addVariant', name: 'night 2', from: 'variant-night' });
    const [, , added, copied] = history.doc.palette.variants ?? [];
    expect(empty).toEqual({ ok: true, changed: 0, variantId: added.id });
    expect(copy).toEqual({ ok: true, changed: 0, variantId: copied.id });
    expect(added).toMatchObject({ name: 'day', colors: [] });
    expect(added.id).toMatch(/^variant-/);
    expect(copied.colors).toEqual([null, 0x0000ffff, null, null, null, null, null, null]);
    expect(history.doc.palette.activeVariantId).toBe('variant-night');
    expect(history.canUndo).toBe(false);
  });

  it('renames and reorders a variant, and deleting the active one shows the base colours', () => {
    const history = variantHistory();
    expect(executeOp(history, { op: 'setVariant', variantId: 'variant-dusk', name: 'evening', order: 0 })).toEqual({
      ok: true,
      changed: 0,
      variantId: 'variant-dusk',
    });
    expect(history.doc.palette.variants?.map((variant) => variant.name)).toEqual(['evening', 'night']);
    expect(executeOp(history, { op: 'setVariant', variantId: 'variant-night', name: 'night' })).toMatchObject({
      ok: true,
    });
    expect(executeOp(history, { op: 'deleteVariant', variantId: 'variant-night' })).toEqual({ ok: true, changed: 0 });
    expect(history.doc.palette.variants?.map((variant) => variant.id)).toEqual(['variant-dusk']);
    expect(history.doc.palette.activeVariantId).toBeUndefined();
  });

  it('checks the name before the limit', () => {
    const full = Array.from({ length: 16 }, (_, i) => ({ id: `variant-${i}`, name: `v${i}`, colors: [] }));
    const history = variantHistory(full);
    expect(executeOp(history, { op: 'addVariant', name: 'v3' })).toEqual({
      ok: false,
      error: 'duplicate variant name: v3',
    });
    expect(executeOp(history, { op: 'addVariant', name: 'v16' })).toEqual({
      ok: false,
      error: 'palette variant limit reached (16)',
    });
  });

  it.each([
    ['addVariant', { name: '   ' }, 'variant name must not be empty'],
    ['addVariant', { name: 7 }, 'variant name must not be empty'],
    ['addVariant', { name: 'x'.repeat(65) }, 'variant name too long (max 64 characters)'],
    ['addVariant', { name: 'day', from: '' }, 'unknown variant: '],
    ['setVariant', { variantId: 'variant-dusk', name: 'night' }, 'duplicate variant name: night'],
    ['setVariant', { variantId: 'variant-dusk', order: 2 }, 'order out of range: 2 (0..1)'],
    ['setVariant', { variantId: 'variant-gone' }, 'unknown variant: variant-gone'],
    ['deleteVariant', { variantId: null }, 'unknown variant: null'],
  ])('%s refuses %j', (op, fields, error) => {
    const history = variantHistory();
    const before = cloneDocument(history.doc);
    expect(executeOp(history, { op, ...fields })).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });
});

describe('variant colours', () => {
  it('overrides a slot as one undo step counting its pixels, and null returns it to the base', () => {
    const history = variantHistory();
    const before = cloneDocument(history.doc);
    expect(
      executeOp(history, { op: 'setVariantColor', variantId: 'variant-dusk', index: 2, color: '#110000' }),
    ).toEqual({
      ok: true,
      changed: 2,
      variantId: 'variant-dusk',
      index: 2,
    });
    expect(history.doc.palette.variants?.[1].colors[2]).toBe(0x110000ff);
    history.undo();
    expect(history.doc).toEqual(before);

    const cleared = executeOp(history, { op: 'setVariantColor', variantId: 'variant-night', index: 1, color: null });
    expect(cleared).toMatchObject({ ok: true, changed: 1 });
    expect(history.doc.palette.variants?.[0].colors[1]).toBeNull();
    expect(
      executeOp(history, { op: 'setVariantColor', variantId: 'variant-night', index: 1, color: null }),
    ).toMatchObject({
      ok: true,
      changed: 0,
    });
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each([
    [{ variantId: 'variant-x', index: 1, color: null }, 'unknown variant: variant-x'],
    [{ variantId: 'variant-dusk', index: 0, color: null }, 'palette index 0 is the reserved transparent slot'],
    [{ variantId: 'variant-dusk', index: 1, color: 5 }, 'color must be a hex string or null'],
    [
      { variantId: 'variant-dusk', index: 1, color: '#ff000000' },
      'invalid color: #ff000000 (null returns the slot to the base color)',
    ],
  ])('setVariantColor refuses %j', (fields, error) => {
    expect(executeOp(variantHistory(), { op: 'setVariantColor', ...fields })).toEqual({ ok: false, error });
  });

  it('shifts the shown colours of a ramp and counts the pixels of the slots that changed', () => {
    const history = variantHistory();
    const before = cloneDocument(history.doc);
    const result = executeOp(history, {
      op: 'shiftVariantColors',
      variantId: 'variant-night',
      target: { rampId: 'ramp-1' },
      dl: 20,
    });
    expect(result).toEqual({ ok: true, changed: 4, variantId: 'variant-night' });
    const colors = history.doc.palette.variants?.[0].colors ?? [];
    expect(colors.slice(0, 2)).toEqual([null, 0x0000ffff]);
    expect(colors.slice(5)).toEqual([null, null, null]);
    for (const slot of [2, 3, 4]) expect(colors[slot]).not.toBeNull();
    expect(history.doc.palette.colors).toEqual(numberedColors(8));
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('records nothing for zero deltas, or when the shift changes no slot', () => {
    const history = variantHistory();
    expect(executeOp(history, { op: 'shiftVariantColors', variantId: 'variant-dusk', dh: null })).toEqual({
      ok: true,
      changed: 0,
      variantId: 'variant-dusk',
    });
    const white = paletteHistory({ palette: { colors: [0, 0xffffffff], variants: [{ ...dusk }] } });
    expect(executeOp(white, { op: 'shiftVariantColors', variantId: 'variant-dusk', dl: 10 })).toMatchObject({
      changed: 0,
    });
    expect(white.doc.palette.variants?.[0].colors).toEqual([]);
    expect(history.canUndo || white.canUndo).toBe(false);
  });

  it('records a shift of slots no pixel uses, counting no pixels', () => {
    const history = variantHistory();
    const result = executeOp(history, {
      op: 'shiftVariantColors',
      variantId: 'variant-dusk',
      target: { indices: [6] },
      dl: -20,
    });
    expect(result).toEqual({ ok: true, changed: 0, variantId: 'variant-dusk' });
    expect(history.doc.palette.variants?.[1].colors[6]).not.toBeNull();
    expect(history.canUndo).toBe(true);
  });

  it.each([
    [{ dh: Infinity }, 'dh/ds/dl must be finite numbers'],
    [{ ds: '5' }, 'dh/ds/dl must be finite numbers'],
    [{ dh: 10, target: { indices: [0, 3] } }, 'palette index 0 is the reserved transparent slot'],
    [{ dh: 10, target: { indices: [3, 9] } }, 'palette index out of range: 9 (palette has 8 entries)'],
    [{ dh: 10, target: { rampId: 'ramp-x' } }, 'unknown ramp: ramp-x'],
    [{ dh: 10, target: 'some' }, "target must be 'all', { indices }, or { rampId }"],
  ])('shiftVariantColors refuses %j', (fields, error) => {
    const history = variantHistory();
    const before = cloneDocument(history.doc);
    expect(executeOp(history, { op: 'shiftVariantColors', variantId: 'variant-dusk', ...fields })).toEqual({
      ok: false,
      error,
    });
    expect(history.doc).toEqual(before);
  });
});
