import { getCel } from '../core/document/cel';
import { magicWandSelection, floodSelection } from '../core/document/floodSelection';
import { PixelSelection } from '../core/document/pixelSelection';
import { indexSelection, indicesSelection, opaqueSelection } from '../core/document/pixelSelections';
import { combineSelection, invertedSelection, type SelectionMode, type SelectionSet } from '../core/document/selectionSet';
import { similarColorIndices } from '../core/document/similarColorIndices';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';
import { editCelThroughCopy } from './celScratchEdit';
import type { EditingContext } from './editingContext';
import { paintRefusal, refusalWord } from './editRefusals';
import { KeyedMemo } from './keyedMemo';

/**
 * The live selection and the ways to make it: select all, a cel's pixels,
 * inversion, the magic wand and its similar-colour preview, a palette slot's
 * pixels; the colour-usage highlight; trimming the active cel to the
 * selection.
 */
export class SelectionActions {
  private usageOn = false;
  private usageSlots: readonly number[] = [];
  /** The highlight cells, kept while the snapshot, the frame and the slots stay. */
  private readonly usageCells = new KeyedMemo<Set<string> | null>();

  constructor(private readonly context: EditingContext) {}

  get selection(): SelectionSet | null {
    return this.context.state.selection;
  }

  get hasSelection(): boolean {
    return (this.context.state.selection?.size ?? 0) > 0;
  }

  /**
   * Stores the selection; an empty set is none. A set of pixel keys is kept
   * as a mask, unless it holds a key that names no pixel.
   */
  setSelection(selection: SelectionSet | null): void {
    const kept = selection && selection.size > 0 ? selection : null;
    this.context.state.selection = kept && !(kept instanceof PixelSelection) ? (PixelSelection.fromKeys(kept) ?? kept) : kept;
    this.context.notify();
  }

  clearSelection(): void {
    this.setSelection(null);
  }

  selectAll(): void {
    const { width, height } = this.context.document;
    this.setSelection(width * height > 0 ? PixelSelection.all(width, height) : null);
  }

  /** The non-empty pixels of a cel, combined with the selection; nothing for a missing or empty cel. */
  selectCelOpaque(layerId: string, frameId: string, mode: SelectionMode): void {
    const { document } = this.context;
    const cel = getCel(document, layerId, frameId);
    if (!cel) return;
    const opaque = opaqueSelection(cel.pixels, document.width, document.height);
    if (opaque.size > 0) this.combine(opaque, mode);
  }

  invertSelection(): void {
    const { width, height } = this.context.document;
    this.setSelection(invertedSelection(this.context.state.selection, width, height));
  }

  get selectionMode(): SelectionMode {
    return this.context.state.selectionMode;
  }

  setSelectionMode(mode: SelectionMode): void {
    this.context.state.selectionMode = mode;
    this.context.notify();
  }

  /** The magic wand: the region (or, not contiguous, every pixel) of the slot under (x, y). */
  selectSimilarAt(x: number, y: number, mode: SelectionMode): void {
    if (!this.onCanvas(x, y)) return;
    const { document, preferences } = this.context;
    const { width, height } = document;
    const source = this.wandSource();
    const picked = preferences.wandContiguous
      ? magicWandSelection(source, width, height, x, y, document.tile)
      : indexSelection(source, width, height, source[y * width + x]);
    this.combine(picked, mode);
  }

  /**
   * Shows what the wand would select with a colour tolerance: every slot
   * whose colour is that near the clicked one. Each preview combines with the
   * selection from before the first, so the tolerance can be dragged both ways.
   */
  previewSimilar(x: number, y: number, mode: SelectionMode, tolerance: number): void {
    if (!this.onCanvas(x, y)) return;
    const { document, preferences, state } = this.context;
    const { width, height } = document;
    if (!state.previewBase) state.previewBase = { selection: state.selection };
    const source = this.wandSource();
    const slots = similarColorIndices(document.palette.colors, source[y * width + x], tolerance);
    const picked = preferences.wandContiguous
      ? floodSelection(source, width, height, x, y, slots, document.tile)
      : indicesSelection(source, width, height, slots);
    this.setSelection(combineSelection(state.previewBase.selection, picked, mode));
  }

  /** Keeps the previewed selection. */
  commitSimilarPreview(): void {
    this.context.state.previewBase = null;
  }

  /** Gives back the selection from before the preview. */
  cancelSimilarPreview(): void {
    const base = this.context.state.previewBase;
    if (!base) return;
    this.context.state.previewBase = null;
    this.setSelection(base.selection);
  }

  /** Selects the active cel's pixels of a palette slot; answers how many there are. */
  selectPaletteIndex(slot: number, mode: SelectionMode): number {
    const { document } = this.context;
    const cel = getCel(document, this.context.activeLayerId, this.context.activeFrameId);
    if (!cel) return 0;
    const picked = indexSelection(cel.pixels, document.width, document.height, slot);
    if (picked.size > 0) this.combine(picked, mode);
    return picked.size;
  }

  get wandContiguous(): boolean {
    return this.context.preferences.wandContiguous;
  }

  setWandContiguous(on: boolean): void {
    this.context.setPreference('wandContiguous', on);
  }

  get wandSampleAllLayers(): boolean {
    return this.context.preferences.wandSampleAllLayers;
  }

  setWandSampleAllLayers(on: boolean): void {
    this.context.setPreference('wandSampleAllLayers', on);
  }

  get colorUsageOn(): boolean {
    return this.usageOn;
  }

  setColorUsageOn(on: boolean): void {
    this.usageOn = on;
    this.context.notify();
  }

  setColorUsageIndices(slots: readonly number[]): void {
    this.usageSlots = slots.slice();
    this.context.notify();
  }

  /** The pixels of the active frame that show a highlighted slot; null when off or none does. */
  get colorUsageCells(): Set<string> | null {
    if (!this.usageOn || this.usageSlots.length === 0) return null;
    const { document, snapshot, activeFrameId } = this.context;
    return this.usageCells.get([snapshot, activeFrameId, this.usageSlots], () => {
      if (!document.frames.some((frame) => frame.id === activeFrameId)) return null;
      const { width, height } = document;
      const shown = indicesSelection(flattenFrameIndices(document, activeFrameId), width, height, this.usageSlots);
      return shown.size > 0 ? shown : null;
    });
  }

  /**
   * Clears the active cel's pixels outside the selection as one step:
   * "noop" without a selection, a cel or a pixel to clear; "locked" or
   * "hidden" for a refused cel; "ok".
   */
  trimLayerToSelection(): 'ok' | 'noop' | 'locked' | 'hidden' {
    const { context } = this;
    const { document, activeLayerId, activeFrameId } = context;
    const cel = getCel(document, activeLayerId, activeFrameId);
    if (!context.state.selection || !cel) return 'noop';
    const refusal = paintRefusal(document, activeLayerId, activeFrameId);
    if (refusal) return refusalWord(refusal);
    const mask = context.selectionMask()?.mask;
    const cleared = editCelThroughCopy(context, activeLayerId, activeFrameId, (copy) => {
      for (let at = 0; at < copy.length; at++) if (mask?.[at] !== 1) copy[at] = 0;
    });
    return cleared > 0 ? 'ok' : 'noop';
  }

  private combine(picked: ReadonlySet<string>, mode: SelectionMode): void {
    this.setSelection(combineSelection(this.context.state.selection, picked, mode));
  }

  private onCanvas(x: number, y: number): boolean {
    const { width, height } = this.context.document;
    return Number.isInteger(x) && Number.isInteger(y) && x >= 0 && y >= 0 && x < width && y < height;
  }

  /** What the wand looks at: the active frame as shown, or the active cel alone (empty without one). */
  private wandSource(): Uint8Array {
    const { document, preferences, activeLayerId, activeFrameId } = this.context;
    if (preferences.wandSampleAllLayers) return flattenFrameIndices(document, activeFrameId);
    return getCel(document, activeLayerId, activeFrameId)?.pixels ?? new Uint8Array(document.width * document.height);
  }
}

/** The selection actions as the editor offers them. */
export const selectionMembers = [
  'selection',
  'hasSelection',
  'setSelection',
  'clearSelection',
  'selectAll',
  'selectCelOpaque',
  'invertSelection',
  'selectionMode',
  'setSelectionMode',
  'selectSimilarAt',
  'previewSimilar',
  'commitSimilarPreview',
  'cancelSimilarPreview',
  'selectPaletteIndex',
  'wandContiguous',
  'setWandContiguous',
  'wandSampleAllLayers',
  'setWandSampleAllLayers',
  'colorUsageOn',
  'setColorUsageOn',
  'setColorUsageIndices',
  'colorUsageCells',
  'trimLayerToSelection',
] as const satisfies readonly (keyof SelectionActions)[];
