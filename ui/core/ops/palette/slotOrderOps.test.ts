import { describe, expect, it } from 'vitest';
import { getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import { executeOp } from '../executeOp';
import { numberedColors, paletteHistory, shownColors, storedSlots } from './paletteTestDocument';

describe('movePaletteColor', () => {
  it('moves slot 2 to 5: pixels, parts and ramps follow, linked cels once, one undo step', () => {
    const history = paletteHistory({
      palette: { colors: numberedColors(8), names: [null, null, 'two'], positions: [null, null, { x: 3, y: 0 }] },
    });
    const before = cloneDocument(history.doc);
    const looks = shownColors(history.doc);

    expect(executeOp(history, { op: 'movePaletteColor', from: 2, to: 5 })).toEqual({ ok: true, changed: 5, index: 5 });
    const doc = history.doc;
    expect(storedSlots(doc)).toEqual({ root: [1, 5, 2, 3], part: [4, 5, 0, 7] });
    expect(getCel(doc, 'L', 'f2')?.pixels).toBe(getCel(doc, 'L', 'f1')?.pixels);
    expect(doc.ramps[0].indices).toEqual([5, 2, 3]);
    expect(shownColors(doc)).toEqual(looks);
    expect(doc.palette.names?.[5]).toBe('two');
    expect(doc.palette.positions?.[5]).toEqual({ x: 3, y: 0 });
    const after = cloneDocument(doc);

    history.undo();
    expect(history.doc).toEqual(before);
    expect(getCel(history.doc, 'L', 'f2')?.pixels).toBe(getCel(history.doc, 'L', 'f1')?.pixels);
    expect(history.canUndo).toBe(false);
    history.redo();
    expect(history.doc).toEqual(after);
  });

  it('moves a slot down the list, and a move onto itself records nothing', () => {
    const history = paletteHistory();
    expect(executeOp(history, { op: 'movePaletteColor', from: 7, to: 1 })).toMatchObject({ ok: true, index: 1 });
    expect(storedSlots(history.doc)).toEqual({ root: [2, 3, 4, 5], part: [6, 3, 0, 1] });
    expect(history.doc.ramps[0].indices).toEqual([3, 4, 5]);

    const still = paletteHistory();
    expect(executeOp(still, { op: 'movePaletteColor', from: 3, to: 3 })).toEqual({ ok: true, changed: 0, index: 3 });
    expect(still.canUndo).toBe(false);
  });

  it('moves variant overrides with their slot', () => {
    const variant = { id: 'variant-1', name: 'night', colors: [null, null, 0x0000ffff] };
    const history = paletteHistory({ palette: { colors: numberedColors(8), variants: [variant] } });
    executeOp(history, { op: 'movePaletteColor', from: 2, to: 4 });
    expect(history.doc.palette.variants?.[0].colors).toEqual([null, null, null, null, 0x0000ffff, null, null, null]);
  });

  it.each([
    [{ from: 0, to: 3 }, 'palette index 0 is the reserved transparent slot'],
    [{ from: 2, to: 8 }, 'palette index out of range: 8 (palette has 8 entries)'],
    [{ from: '2', to: 3 }, 'palette index out of range: 2 (palette has 8 entries)'],
  ])('refuses %j', (fields, error) => {
    expect(executeOp(paletteHistory(), { op: 'movePaletteColor', ...fields })).toEqual({ ok: false, error });
  });
});

describe('layer outlines across a slot reorder', () => {
  const outline = (color: number) => ({ color, width: 1, shape: 'square' as const, place: 'outside' as const });
  const outlineColors = (history: ReturnType<typeof paletteHistory>) => [
    history.doc.layers[0].outline?.color,
    history.doc.clips[0].layers[0].outline?.color,
  ];

  it.each([
    ['a move', { op: 'movePaletteColor', from: 2, to: 5 }, [5, 4]],
    ['a removal', { op: 'removePaletteColor', index: 2, onUsed: 'clear' }, [0, 4]],
  ])('keep their colour through %s, in parts too, undone with the step', (_case, op, colors) => {
    const history = paletteHistory();
    history.doc.layers[0].outline = outline(2);
    history.doc.clips[0].layers[0].outline = outline(5);
    const before = cloneDocument(history.doc);
    expect(executeOp(history, op)).toMatchObject({ ok: true });
    expect(outlineColors(history)).toEqual(colors);
    history.undo();
    expect(history.doc).toEqual(before);
  });
});

describe('removePaletteColor', () => {
  it('merges the used pixels into another slot and compacts everything above, parts included', () => {
    const variant = { id: 'variant-1', name: 'night', colors: [null, null, null, 0x0000ffff, null, 0x00ff00ff] };
    const history = paletteHistory({
      palette: { colors: numberedColors(8), names: ['', 'one', 'two', 'three', 'four'], variants: [variant] },
    });
    const before = cloneDocument(history.doc);
    const looks = shownColors(history.doc);

    const result = executeOp(history, { op: 'removePaletteColor', index: 3, onUsed: { mergeTo: 7 } });
    expect(result).toEqual({ ok: true, changed: 1 });
    const doc = history.doc;
    expect(storedSlots(doc)).toEqual({ root: [1, 2, 6, 3], part: [4, 2, 0, 6] });
    expect(shownColors(doc)).toEqual({
      root: [looks.root[0], looks.root[1], looks.part[3], looks.root[3]],
      part: looks.part,
    });
    expect(doc.palette.colors).toHaveLength(7);
    expect(doc.palette.names).toEqual(['', 'one', 'two', 'four', null, null, null]);
    expect(doc.ramps[0].indices).toEqual([2, 3]);
    expect(doc.palette.variants?.[0].colors).toEqual([null, null, null, null, 0x00ff00ff, null, null]);

    history.undo();
    expect(history.doc).toEqual(before);
    expect(history.canUndo).toBe(false);
  });

  it.each([undefined, 'error', { mergeTo: 99 }])(
    'removes an unused slot without reading onUsed %j, lowering the pixels above it and dropping one-slot ramps',
    (onUsed) => {
      const history = paletteHistory({
        ramps: [
          { id: 'ramp-1', name: 'short', indices: [6, 5] },
          { id: 'ramp-2', name: 'long', indices: [7, 6, 1] },
        ],
      });
      const before = cloneDocument(history.doc);
      expect(executeOp(history, { op: 'removePaletteColor', index: 6, onUsed })).toEqual({ ok: true, changed: 0 });
      expect(storedSlots(history.doc)).toEqual({ root: [1, 2, 3, 4], part: [5, 2, 0, 6] });
      expect(history.doc.ramps).toEqual([{ id: 'ramp-2', name: 'long', indices: [6, 1] }]);
      history.undo();
      expect(history.doc).toEqual(before);
    },
  );

  it.each([
    ['clear', 'clear'],
    ['a transparent colour text', { mergeTo: 'transparent' }],
    ['slot 0', { mergeTo: 0 }],
  ])('sends the used pixels to slot 0 for %s', (_case, onUsed) => {
    const history = paletteHistory();
    expect(executeOp(history, { op: 'removePaletteColor', index: 2, onUsed })).toEqual({ ok: true, changed: 2 });
    expect(storedSlots(history.doc)).toEqual({ root: [1, 0, 2, 3], part: [4, 0, 0, 6] });
  });

  it('merges by colour text', () => {
    const history = paletteHistory();
    executeOp(history, { op: 'removePaletteColor', index: 2, onUsed: { mergeTo: '#110000' } });
    expect(storedSlots(history.doc)).toEqual({ root: [1, 1, 2, 3], part: [4, 1, 0, 6] });
  });

  it.each([
    [undefined, "palette index 2 (#220000) is used by 2 pixels \u2014 pass onUsed:'clear' or onUsed:{mergeTo}"],
    ['error', "palette index 2 (#220000) is used by 2 pixels \u2014 pass onUsed:'clear' or onUsed:{mergeTo}"],
    [{ mergeTo: 2 }, 'mergeTo must differ from the removed index'],
    [{ mergeTo: 8 }, 'mergeTo is not in the palette: 8'],
    [{ mergeTo: 1.5 }, 'mergeTo is not in the palette: 1.5'],
    [{ mergeTo: '#abcdef' }, 'mergeTo is not in the palette: #abcdef'],
    [{}, 'mergeTo is not in the palette: undefined'],
    ['merge', 'mergeTo is not in the palette: undefined'],
  ])('refuses removing a used slot with onUsed %j', (onUsed, error) => {
    const history = paletteHistory();
    const before = cloneDocument(history.doc);
    expect(executeOp(history, { op: 'removePaletteColor', index: 2, onUsed })).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
    expect(history.revision).toBe(0);
  });
});
