import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { formatHexColor, parseHexColor } from '../core/document/color';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { numberedColors } from '../core/ops/palette/paletteTestDocument';
import { celPixels, editorWith } from './editorFixtures';

/** Ten numbered slots (slot s is red s·0x11) on a 4 × 1 canvas whose one cel holds [3, 5, 7, 9]. */
function paletteEditor(pixels: number[] = [3, 5, 7, 9]) {
  return editorWith(
    fixtureDocument({
      width: 4,
      height: 1,
      palette: { colors: numberedColors(10) },
      layers: [layer('L')],
      frames: [frame('f1')],
      cels: new Map([[celKey('L', 'f1'), cel('L', 'f1', Uint8Array.from(pixels))]]),
    }),
  );
}

const hexOfSlot = (slot: number) => formatHexColor(numberedColors(10)[slot]);

describe('removing several palette slots', () => {
  it('renumbers the merge target as the slots below it go, so the merged pixels keep its colour', () => {
    const { editor, history } = paletteEditor();
    expect(editor.removePaletteColors([3, 5], { mergeTo: 7 })).toBeNull();
    const { colors } = history.doc.palette;
    expect(colors).toHaveLength(8);
    // Old slot 7 is slot 5 now, old slot 9 is slot 7.
    expect(celPixels(history.doc, 'L', 'f1')).toEqual([5, 5, 5, 7]);
    expect(colors[5]).toBe(numberedColors(10)[7]);
    expect(history.stepNames).toEqual(['applyOps']);
    editor.undo();
    expect(celPixels(history.doc, 'L', 'f1')).toEqual([3, 5, 7, 9]);
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
  });

  it('runs all or nothing, and clears used pixels when asked', () => {
    const { editor, history } = paletteEditor();
    expect(editor.removePaletteColors([5, 3])).toMatch(/is used by 1 pixels/);
    expect(history.doc.palette.colors).toHaveLength(10);
    expect(history.stepNames).toEqual([]);
    expect(editor.removePaletteColors([3, 3, 5], 'clear')).toBeNull();
    expect(celPixels(history.doc, 'L', 'f1')).toEqual([0, 0, 5, 7]);
  });
});

describe('live slot colour', () => {
  it('shows a live edit at the next animation frame and cancels back to the palette as it was', () => {
    const { editor, history, frames } = paletteEditor();
    const revision = history.revision;
    expect(editor.setSlotColor(3, '#00ff00', true)).toBeNull();
    expect(editor.setSlotColor(3, '#0000ff', true)).toBeNull();
    expect(editor.palette[3]).toBe(hexOfSlot(3));
    frames.runFrame();
    expect(editor.palette[3]).toBe('#0000ff');
    expect(Array.from(editor.compositePixels.slice(0, 4))).toEqual([0, 0, 255, 255]);
    editor.cancelSlotEdit();
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
    expect(editor.palette[3]).toBe(hexOfSlot(3));
    expect(history.revision).toBeGreaterThan(revision);
    expect(editor.canUndo).toBe(false);
    expect(frames.waiting).toBe(0);
  });

  it('records live edits and the final colour as one step, and the drawing colours follow the slot', () => {
    const { editor, history } = paletteEditor();
    editor.setCurrentColor(hexOfSlot(4).toUpperCase());
    editor.setBackgroundColor(hexOfSlot(5));
    editor.setSlotColor(4, '#00ff00', true);
    editor.setSlotColor(4, '#00ee00', true);
    expect(editor.setSlotColor(4, '#00dd00')).toBeNull();
    expect(history.stepNames).toHaveLength(1);
    expect(formatHexColor(history.doc.palette.colors[4])).toBe('#00dd00');
    expect(editor.currentColor).toBe('#00dd00');
    expect(editor.backgroundColor).toBe(hexOfSlot(5));
    editor.undo();
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
  });

  it('puts back an unsettled live edit of one slot when another slot is edited live', () => {
    const { editor, history } = paletteEditor();
    editor.setSlotColor(3, '#00ff00', true);
    editor.setSlotColor(4, '#0000ff', true);
    editor.cancelSlotEdit();
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
  });

  it.each([
    [0, 'palette index out of range: 0'],
    [10, 'palette index out of range: 10'],
  ])('refuses slot %i', (slot, message) => {
    const { editor } = paletteEditor();
    expect(editor.setSlotColor(slot, '#00ff00', true)).toBe(message);
    expect(editor.setSlotColor(slot, '#00ff00')).toBe(message);
  });

  it('ignores a transparent live colour and reports an engine refusal of the final one unchanged', () => {
    const { editor, history } = paletteEditor();
    expect(editor.setSlotColor(3, 'transparent', true)).toBeNull();
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
    expect(editor.setSlotColor(3, hexOfSlot(4))).toMatch(/already at palette index 4/);
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
  });

  it('edits the active variant’s override, never the base colour', () => {
    const { editor, history } = paletteEditor();
    const variantId = editor.addVariant() as string;
    editor.setSlotColor(3, '#00ff00', true);
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
    editor.cancelSlotEdit();
    expect(history.doc.palette.variants?.[0].colors[3] ?? null).toBeNull();
    expect(editor.setSlotColor(3, '#00ff00')).toBeNull();
    expect(history.doc.palette.variants?.[0].colors[3]).toBe(parseHexColor('#00ff00'));
    expect(history.doc.palette.colors).toEqual(numberedColors(10));
    expect(editor.activeVariantId).toBe(variantId);
  });
});

describe('live variant shift', () => {
  it('shifts from the colours before the first live call, cancels exactly, and records the final shift as one step', () => {
    const { editor, history } = paletteEditor();
    const variantId = editor.addVariant() as string;
    const steps = history.stepNames.length;
    const variant = () => history.doc.palette.variants![0];
    editor.shiftVariantColors(variantId, { indices: [3] }, 0, 0, 20, true);
    const once = variant().colors[3];
    editor.shiftVariantColors(variantId, { indices: [3] }, 0, 0, 20, true);
    expect(variant().colors[3]).toBe(once);
    editor.cancelVariantShift();
    expect(variant().colors.every((color) => color === null)).toBe(true);
    expect(history.stepNames).toHaveLength(steps);

    editor.setCurrentColor(hexOfSlot(3));
    editor.shiftVariantColors(variantId, 'all', 0, 0, 20, true);
    expect(editor.shiftVariantColors(variantId, { indices: [3] }, 0, 0, 20)).toBeNull();
    expect(history.stepNames).toHaveLength(steps + 1);
    expect(variant().colors[3]).toBe(once);
    expect(variant().colors[4] ?? null).toBeNull();
    expect(editor.currentColor).toBe(formatHexColor(once as number));
  });

  it('names an unknown variant', () => {
    const { editor } = paletteEditor();
    expect(editor.shiftVariantColors('variant-gone', 'all', 10, 0, 0, true)).toBe('unknown variant: variant-gone');
  });
});

describe('variants and ramps', () => {
  it('adds a copy of the active variant under the next free name and shows it', () => {
    const { editor, history } = paletteEditor();
    const first = editor.addVariant() as string;
    editor.setVariantColor(first, 2, '#123456');
    const second = editor.addVariant() as string;
    const { variants } = history.doc.palette;
    expect(variants?.map((variant) => variant.name)).toEqual(['variant-1', 'variant-2']);
    expect(variants?.[1].colors[2]).toBe(parseHexColor('#123456'));
    expect(editor.activeVariantId).toBe(second);
    editor.setActiveVariant('variant-gone');
    expect(editor.activeVariantId).toBeNull();
  });

  it('generates a ramp over given colours, adding only those missing', () => {
    const { editor, history } = paletteEditor();
    const result = editor.generatePaletteRamp([hexOfSlot(2), '#abcdef', hexOfSlot(6)], true);
    expect(result).toMatchObject({ added: 1 });
    const rampId = (result as { rampId: string }).rampId;
    expect(history.doc.ramps).toEqual([{ id: rampId, name: 'ramp-1', indices: [2, 10, 6] }]);
    expect(editor.activeRampId).toBe(rampId);
    editor.deleteRamp(rampId);
    expect(editor.activeRampId).toBeNull();
  });
});
