import { parseHexColor, formatHexColor, type Color, type HexColor } from '../core/document/color';
import type { History } from '../core/document/history';
import { effectiveColor, findVariant, shiftedVariantColors, type PaletteVariant } from '../core/document/paletteVariant';
import type { RampCycle } from '../core/document/ramp';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import type { Op } from '../core/ops/op';
import { countSlotUsage } from '../core/ops/palette/documentImages';
import { resolveShiftTarget } from '../core/ops/palette/resolveShiftTarget';
import { defaultRecordName } from './defaultRecordName';
import type { EditingContext } from './editingContext';
import { opError } from './opError';

/** What a removed slot's pixels become: refused, cleared, or merged into another slot. */
export type OnUsed = 'error' | 'clear' | { mergeTo: number };

/** The colour a slot showed before a live edit began changing it. */
interface SlotBeforeEdit {
  history: History;
  index: number;
  variantId: string | null;
  /** The variant's override (null: none) or, without a variant, the base colour. */
  color: Color | null;
}

/** The overrides a variant had before a live shift began. */
interface VariantBeforeShift {
  history: History;
  variantId: string;
  colors: (Color | null)[];
}

/** Target slots of a variant shift: every slot, or the listed ones. */
export type ShiftTarget = 'all' | { indices: readonly number[] };

/** Whether a drawing colour shows the given palette colour. */
function showsColor(drawing: HexColor, color: Color): boolean {
  return color !== 0 && parseHexColor(drawing) === color;
}

/**
 * The palette panel's and the colour pickers' actions: slots, names and the
 * grid, variants, ramps and their cycles. A slot's colour and a variant's
 * shift also have a live form that changes the document in place while the
 * user drags, without a step; the final call records the whole change as one.
 */
export class PaletteActions {
  private slotEdit: SlotBeforeEdit | null = null;
  private variantShift: VariantBeforeShift | null = null;

  constructor(private readonly context: EditingContext) {}

  setPaletteColor(index: number, color: HexColor): string | null {
    return opError(this.context.runOp({ op: 'setPaletteColor', index, color }));
  }

  addPaletteColor(color: HexColor): string | null {
    return opError(this.context.runOp({ op: 'addPaletteColor', color }));
  }

  removePaletteColor(index: number, onUsed?: OnUsed): string | null {
    return opError(this.context.runOp({ op: 'removePaletteColor', index, ...(onUsed === undefined ? {} : { onUsed }) }));
  }

  /**
   * Removes the slots as one step, highest first. A merge target is lowered
   * by one for every removed slot below it, so that it keeps naming the same
   * colour as the slots above each removed one move down.
   */
  removePaletteColors(indices: readonly number[], onUsed?: OnUsed): string | null {
    const ordered = [...new Set(indices)].sort((a, b) => b - a);
    if (ordered.length === 0) return null;
    let mergeTo = typeof onUsed === 'object' ? onUsed.mergeTo : null;
    const ops: Op[] = ordered.map((index) => {
      if (mergeTo === null) return { op: 'removePaletteColor', index, ...(onUsed === undefined ? {} : { onUsed }) };
      const op: Op = { op: 'removePaletteColor', index, onUsed: { mergeTo } };
      if (index < mergeTo) mergeTo--;
      return op;
    });
    const { context } = this;
    context.endStroke();
    const outcome = applyOpsTransaction(context.history, ops);
    if (!outcome.ok) return outcome.error;
    context.refresh();
    return null;
  }

  movePaletteColor(from: number, to: number): string | null {
    return opError(this.context.runOp({ op: 'movePaletteColor', from, to }));
  }

  importPalette(colors: readonly HexColor[], names?: readonly (string | null)[]): string | null {
    return opError(
      this.context.runOp({ op: 'importPalette', colors: colors.slice(), ...(names ? { names: names.slice() } : {}) }),
    );
  }

  setPaletteColorName(index: number, name: string): string | null {
    return opError(this.context.runOp({ op: 'setPaletteColorName', index, name }));
  }

  /** Moves a slot in the grid (null: to the tray); pixels never change. */
  placePaletteColor(index: number, cell: { x: number; y: number } | null): string | null {
    return opError(this.context.runOp({ op: 'placePaletteColor', index, cell }));
  }

  sortPaletteColors(indices: readonly number[], by: string): string | null {
    return opError(this.context.runOp({ op: 'sortPaletteColors', indices: indices.slice(), by }));
  }

  setPaletteGridCols(cols: number): string | null {
    return opError(this.context.runOp({ op: 'setPaletteGridCols', cols }));
  }

  setPaletteGridRows(rows: number): string | null {
    return opError(this.context.runOp({ op: 'setPaletteGridRows', rows }));
  }

  /** Pixels holding the slot over all cels and parts, each shared image counted once. */
  paletteUsage(index: number): number {
    return countSlotUsage(this.context.document, index);
  }

  // ── Variants ──────────────────────────────────────────────────────────────

  /** A new variant, a copy of the active one when there is one, made active; its id, or null. */
  addVariant(): string | null {
    const { context } = this;
    const { palette } = context.document;
    const variants = palette.variants ?? [];
    const name = defaultRecordName(
      'variant',
      variants.map((variant) => variant.name),
    );
    const from = findVariant(palette, palette.activeVariantId)?.id;
    const result = context.runOp({ op: 'addVariant', name, ...(from ? { from } : {}) });
    if (!result.ok) return null;
    const variantId = result.variantId as string;
    context.document.palette.activeVariantId = variantId;
    context.history.touch();
    context.refresh();
    return variantId;
  }

  renameVariant(variantId: string, name: string): string | null {
    return opError(this.context.runOp({ op: 'setVariant', variantId, name }));
  }

  deleteVariant(variantId: string): string | null {
    return opError(this.context.runOp({ op: 'deleteVariant', variantId }));
  }

  /** Shows a variant's colours (null or an unknown id: the base colours); not an undo step. */
  setActiveVariant(variantId: string | null): void {
    const { context } = this;
    const { palette } = context.document;
    const next = findVariant(palette, variantId)?.id ?? null;
    if (next === (palette.activeVariantId ?? null)) return;
    context.endStroke();
    if (next === null) delete palette.activeVariantId;
    else palette.activeVariantId = next;
    context.history.touch();
    context.refresh();
  }

  setVariantColor(variantId: string, index: number, color: HexColor | null): string | null {
    return opError(this.context.runOp({ op: 'setVariantColor', variantId, index, color }));
  }

  // ── Live slot colour ──────────────────────────────────────────────────────

  /**
   * Live: writes the colour into the slot in place (the active variant's
   * override, else the base colour) and shows it, without a step. Final: puts
   * back what the live calls changed and records the change as one step; the
   * current and background colours follow the slot when they showed it.
   */
  setSlotColor(index: number, color: HexColor, live = false): string | null {
    const { context } = this;
    const { palette } = context.document;
    if (!Number.isInteger(index) || index < 1 || index >= palette.colors.length) {
      return `palette index out of range: ${index}`;
    }
    const variantId = palette.activeVariantId ?? null;
    const variant = findVariant(palette, variantId);
    if (variantId !== null && !variant) return `unknown variant: ${variantId}`;

    if (live) {
      const value = parseHexColor(color);
      if (value === 0) return null;
      context.endStroke();
      if (!this.rememberedSlot(index, variantId)) {
        // A live edit of another slot that was never settled is put back, never left half-done.
        this.putBackSlot();
        this.slotEdit = {
          history: context.history,
          index,
          variantId,
          color: variant ? (variant.colors[index] ?? null) : palette.colors[index],
        };
      }
      this.writeSlot(variant, index, value);
      context.history.touch();
      context.showPaletteColors();
      return null;
    }

    this.putBackSlot();
    const before = effectiveColor(palette, variant, index);
    const result = variant
      ? context.runOp({ op: 'setVariantColor', variantId: variant.id, index, color })
      : context.runOp({ op: 'setPaletteColor', index, color });
    if (!result.ok) return result.error;
    const after = formatHexColor(effectiveColor(context.document.palette, variant, index));
    this.followSlot((drawing) => (showsColor(drawing, before) ? after : drawing));
    return null;
  }

  /** Puts back the colour a live slot edit changed. */
  cancelSlotEdit(): void {
    if (!this.putBackSlot()) return;
    this.context.history.touch();
    this.context.refresh();
  }

  // ── Live variant shift ────────────────────────────────────────────────────

  /**
   * Moves the targeted slots of a variant in Okhsl: hue by dh degrees,
   * saturation and lightness by ds and dl percent, always from the overrides
   * the variant had before the first live call. Live calls change the
   * variant in place; the final call records the shift as one step and the
   * current and background colours follow the slots they showed.
   */
  shiftVariantColors(variantId: string, target: ShiftTarget, dh: number, ds: number, dl: number, live = false): string | null {
    const { context } = this;
    const { palette } = context.document;
    const variant = findVariant(palette, variantId);
    if (!variant) return `unknown variant: ${variantId}`;
    const targetParam = target === 'all' ? 'all' : { indices: target.indices.slice() };

    if (live) {
      context.endStroke();
      const remembered = this.rememberedShift(variantId);
      if (!remembered) this.putBackShift();
      const start = remembered ? remembered.colors : variant.colors.slice();
      if (!remembered) this.variantShift = { history: context.history, variantId, colors: start.slice() };
      const slots = resolveShiftTarget(context.document, targetParam);
      if (typeof slots === 'string') return slots;
      variant.colors = start.slice();
      variant.colors = shiftedVariantColors(palette, variant, slots, dh, ds, dl);
      context.history.touch();
      context.showPaletteColors();
      return null;
    }

    this.putBackShift();
    const { fg, bg } = context.drawingColors();
    const slotShowing = (drawing: HexColor) => {
      for (let slot = 1; slot < palette.colors.length; slot++) {
        if (showsColor(drawing, effectiveColor(palette, variant, slot))) return slot;
      }
      return 0;
    };
    const shown = { fg: slotShowing(fg), bg: slotShowing(bg) };
    const error = opError(
      context.runOp({ op: 'shiftVariantColors', variantId, target: targetParam, dh, ds, dl }),
    );
    if (error !== null) return error;
    const shifted = findVariant(context.document.palette, variantId);
    const colorOf = (slot: number, drawing: HexColor) =>
      slot > 0 ? formatHexColor(effectiveColor(context.document.palette, shifted, slot)) : drawing;
    context.setDrawingColors(colorOf(shown.fg, fg), colorOf(shown.bg, bg));
    return null;
  }

  /** Puts back the overrides a live shift changed. */
  cancelVariantShift(): void {
    if (!this.putBackShift()) return;
    this.context.history.touch();
    this.context.refresh();
  }

  // ── Ramps ─────────────────────────────────────────────────────────────────

  /** A ramp over the slots with the next default name, made the active ramp; its id, or null. */
  addRamp(indices: readonly number[]): string | null {
    const { context } = this;
    const name = defaultRecordName(
      'ramp',
      context.document.ramps.map((ramp) => ramp.name),
    );
    const result = context.runOp({ op: 'addRamp', name, indices: indices.slice() });
    if (!result.ok) return null;
    const rampId = result.rampId as string;
    context.state.activeRampId = rampId;
    context.notify();
    return rampId;
  }

  /**
   * Adds the colours the palette lacks; with `makeRamp`, the slots holding
   * the colours (for a colour held by several, the last) become a ramp when
   * there are at least two of them.
   */
  generatePaletteRamp(
    hexColors: readonly HexColor[],
    makeRamp: boolean,
  ): { error: string } | { added: number; rampId: string | null } {
    const { context } = this;
    const before = context.document.palette.colors.length;
    const error = opError(context.runOp({ op: 'importPalette', colors: hexColors.slice() }));
    if (error !== null) return { error };
    const { colors } = context.document.palette;
    const added = colors.length - before;
    if (!makeRamp) return { added, rampId: null };
    const slots: number[] = [];
    for (const hex of hexColors) {
      const wanted = parseHexColor(hex);
      const slot = colors.lastIndexOf(wanted);
      if (slot > 0 && !slots.includes(slot)) slots.push(slot);
    }
    return { added, rampId: slots.length >= 2 ? this.addRamp(slots) : null };
  }

  renameRamp(rampId: string, name: string): string | null {
    return opError(this.context.runOp({ op: 'setRamp', rampId, name }));
  }

  deleteRamp(rampId: string): void {
    const { context } = this;
    const result = context.runOp({ op: 'deleteRamp', rampId });
    if (result.ok && context.state.activeRampId === rampId) {
      context.state.activeRampId = null;
      context.notify();
    }
  }

  setRampCycle(rampId: string, cycle: RampCycle | null): string | null {
    return opError(this.context.runOp({ op: 'setRampCycle', rampId, cycle }));
  }

  // ── Internals ─────────────────────────────────────────────────────────────

  private rememberedSlot(index: number, variantId: string | null): SlotBeforeEdit | null {
    const edit = this.slotEdit;
    const same = edit && edit.history === this.context.history && edit.index === index && edit.variantId === variantId;
    return same ? edit : null;
  }

  private rememberedShift(variantId: string): VariantBeforeShift | null {
    const shift = this.variantShift;
    return shift && shift.history === this.context.history && shift.variantId === variantId ? shift : null;
  }

  private writeSlot(variant: PaletteVariant | null, index: number, color: Color | null): void {
    if (!variant) {
      this.context.document.palette.colors[index] = color ?? 0;
      return;
    }
    while (variant.colors.length <= index) variant.colors.push(null);
    variant.colors[index] = color;
  }

  /** Puts the remembered slot colour back and forgets it; false when there was none for this document. */
  private putBackSlot(): boolean {
    const edit = this.slotEdit;
    this.slotEdit = null;
    this.context.cancelPaletteColors();
    if (!edit || edit.history !== this.context.history) return false;
    const { palette } = this.context.document;
    const variant = edit.variantId === null ? null : findVariant(palette, edit.variantId);
    if (edit.variantId !== null && !variant) return false;
    if (edit.index >= palette.colors.length) return false;
    this.writeSlot(variant, edit.index, edit.color);
    return true;
  }

  private putBackShift(): boolean {
    const shift = this.variantShift;
    this.variantShift = null;
    this.context.cancelPaletteColors();
    if (!shift || shift.history !== this.context.history) return false;
    const variant = findVariant(this.context.document.palette, shift.variantId);
    if (!variant) return false;
    variant.colors = shift.colors.slice();
    return true;
  }

  private followSlot(follow: (drawing: HexColor) => HexColor): void {
    const { fg, bg } = this.context.drawingColors();
    const next = { fg: follow(fg), bg: follow(bg) };
    if (next.fg !== fg || next.bg !== bg) this.context.setDrawingColors(next.fg, next.bg);
  }
}

/** The palette, variant and ramp actions as the editor offers them. */
export const paletteMembers = [
  'setPaletteColor',
  'addPaletteColor',
  'removePaletteColor',
  'removePaletteColors',
  'movePaletteColor',
  'importPalette',
  'setPaletteColorName',
  'placePaletteColor',
  'sortPaletteColors',
  'setPaletteGridCols',
  'setPaletteGridRows',
  'paletteUsage',
  'addVariant',
  'renameVariant',
  'deleteVariant',
  'setActiveVariant',
  'setVariantColor',
  'setSlotColor',
  'cancelSlotEdit',
  'shiftVariantColors',
  'cancelVariantShift',
  'addRamp',
  'generatePaletteRamp',
  'renameRamp',
  'deleteRamp',
  'setRampCycle',
] as const satisfies readonly (keyof PaletteActions)[];
