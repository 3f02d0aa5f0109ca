import { getCel } from '../core/document/cel';
import { parseHexColor } from '../core/document/color';
import { findLayer } from '../core/document/layerTree';
import { findOrAddColor } from '../core/document/paletteColorLookup';
import { opaqueBounds } from '../core/document/pixelBounds';
import { unionRect, type Rect } from '../core/document/rect';
import { forEachAreaRow } from '../core/ops/canvasArea';
import { paintBlockSlots, slotsOfBlock } from './blockSlotPainting';
import { editCelThroughCopy } from './celScratchEdit';
import type { EditingContext } from './editingContext';
import { paintRefusal, refusalWord } from './editRefusals';
import type { FloatingMoves } from './floatingMoves';
import { clipboardOfSlots, floatingOfSlots } from './pixelBlocks';
import { selectionBounds } from './selectionMask';

export type CopyResult = 'ok' | 'noop' | 'none';
export type EraseResult = 'ok' | 'noop' | 'none' | 'locked' | 'hidden';
export type FillSelectionResult = 'ok' | 'noop' | 'locked' | 'hidden' | 'paletteFull';

/**
 * The editor's own pixel clipboard and the edits of selected pixels: copy,
 * cut, delete, fill with a colour, and paste as floating pixels. Pixels are
 * copied as their base colours, so they paste the same into any document.
 */
export class PixelClipboardActions {
  constructor(
    private readonly context: EditingContext,
    private readonly moves: FloatingMoves,
  ) {}

  get canCopy(): boolean {
    const { state } = this.context;
    return (state.selection?.size ?? 0) > 0 || state.floating !== null || this.moves.moveFrameBounds !== null;
  }

  get canPaste(): boolean {
    return this.context.state.pixelClipboard !== null;
  }

  /**
   * Copies the active layer's selected pixels; without a selection, the
   * floating pixels; else, with the move tool armed or several layers
   * selected, what the move would take, the upper layer's pixel over the
   * lower. "noop" when the selection holds no pixel, "none" when there is
   * nothing to copy from.
   */
  copySelection(): CopyResult {
    const { state, document } = this.context;
    if (state.selection && state.selection.size > 0) return this.copySelected();
    if (state.floating) {
      const { width, height, x, y } = state.floating;
      const { slots, colors } = slotsOfBlock(state.floating);
      state.pixelClipboard = clipboardOfSlots({ width, height, originX: x, originY: y }, { slots: slots.slice(), colors });
      this.context.notify();
      return 'ok';
    }
    const layerIds = this.moves.armedLayerIds();
    const frameId = this.context.activeFrameId;
    const { width, height } = document;
    const cels = layerIds.flatMap((layerId) => getCel(document, layerId, frameId) ?? []);
    const block = cels.reduce<Rect | null>((box, cel) => unionRect(box, opaqueBounds(cel.pixels, width, height)), null);
    if (!block) return 'none';
    const slots = new Uint8Array(block.w * block.h);
    for (const cel of cels) paintBlockSlots(slots, block, cel.pixels, width, null);
    const fields = { width: block.w, height: block.h, originX: block.x, originY: block.y };
    state.pixelClipboard = clipboardOfSlots(fields, { slots, colors: document.palette.colors.slice() });
    this.context.notify();
    return 'ok';
  }

  /** Copies the selected pixels and clears them as one step; the selection goes. */
  cutSelection(): EraseResult {
    if (!this.context.state.selection) return 'none';
    const refused = this.refusal();
    if (refused) return refused;
    if (!this.selectsOpaque()) return 'noop';
    this.copySelected();
    return this.eraseSelected();
  }

  /** Clears the selected pixels as one step; the selection goes. */
  deleteSelection(): EraseResult {
    if (!this.context.state.selection) return 'none';
    return this.refusal() ?? this.eraseSelected();
  }

  fillSelection(): FillSelectionResult {
    return this.fillWith(this.context.paintColors().fg);
  }

  fillSelectionBg(): FillSelectionResult {
    return this.fillWith(this.context.paintColors().bg);
  }

  /**
   * Shows the clipboard as floating pixels where it was copied from, kept on
   * the canvas, with the move tool to place them; floating pixels already
   * there are written down first.
   */
  paste(): void {
    const { context } = this;
    const clipboard = context.state.pixelClipboard;
    if (!clipboard) return;
    this.moves.commitFloating();
    const { width, height } = context.document;
    const { state } = context;
    state.selection = null;
    if (!context.transforming) context.setCurrentTool('move');
    const { slots, colors } = slotsOfBlock(clipboard);
    const place = {
      width: clipboard.width,
      height: clipboard.height,
      x: Math.max(0, Math.min(clipboard.originX, width - clipboard.width)),
      y: Math.max(0, Math.min(clipboard.originY, height - clipboard.height)),
    };
    state.floating = floatingOfSlots(place, { slots: slots.slice(), colors });
    context.notify();
  }

  /** The active layer's colours at the selected pixels, over the box of every selected key. */
  private copySelected(): CopyResult {
    const { context } = this;
    const { document, state, activeLayerId, activeFrameId } = context;
    const selection = state.selection;
    const block = selection && selectionBounds(selection);
    if (!findLayer(document, activeLayerId) || !block) return 'none';
    const slots = new Uint8Array(block.w * block.h);
    const pixels = getCel(document, activeLayerId, activeFrameId)?.pixels;
    const mask = context.selectionMask()?.mask;
    let copied = 0;
    if (pixels && mask) {
      // Only the part of the block on the canvas can hold pixels.
      const { width, height } = document;
      const onCanvas = { x: Math.max(0, block.x), y: Math.max(0, block.y), w: 0, h: 0 };
      onCanvas.w = Math.min(width, block.x + block.w) - onCanvas.x;
      onCanvas.h = Math.min(height, block.y + block.h) - onCanvas.y;
      const whole = onCanvas.w === block.w && onCanvas.h === block.h;
      if (whole) copied = paintBlockSlots(slots, block, pixels, width, mask);
      else if (onCanvas.w > 0 && onCanvas.h > 0) {
        const part = new Uint8Array(onCanvas.w * onCanvas.h);
        copied = paintBlockSlots(part, onCanvas, pixels, width, mask);
        for (let row = 0; row < onCanvas.h; row++) {
          const target = (onCanvas.y - block.y + row) * block.w + (onCanvas.x - block.x);
          slots.set(part.subarray(row * onCanvas.w, (row + 1) * onCanvas.w), target);
        }
      }
    }
    if (copied === 0) return 'noop';
    const fields = { width: block.w, height: block.h, originX: block.x, originY: block.y };
    state.pixelClipboard = clipboardOfSlots(fields, { slots, colors: document.palette.colors.slice() });
    context.notify();
    return 'ok';
  }

  private refusal(): 'locked' | 'hidden' | null {
    const { document, activeLayerId, activeFrameId } = this.context;
    const refusal = paintRefusal(document, activeLayerId, activeFrameId);
    return refusal && refusalWord(refusal);
  }

  /** Whether a selected pixel of the active cel is not empty. */
  private selectsOpaque(): boolean {
    const { document, activeLayerId, activeFrameId } = this.context;
    const pixels = getCel(document, activeLayerId, activeFrameId)?.pixels;
    const mask = this.context.selectionMask()?.mask;
    if (!pixels || !mask) return false;
    for (let at = 0; at < pixels.length; at++) if (mask[at] !== 0 && pixels[at] !== 0) return true;
    return false;
  }

  private eraseSelected(): 'ok' | 'noop' {
    const { context } = this;
    const view = context.selectionMask();
    if (!view || !this.selectsOpaque()) return 'noop';
    const { mask, bounds } = view;
    context.state.selection = null;
    const area = { width: context.document.width, rect: bounds };
    editCelThroughCopy(context, context.activeLayerId, context.activeFrameId, (copy) =>
      forEachAreaRow(area, (start, end) => {
        for (let at = start; at < end; at++) if (mask[at] !== 0) copy[at] = 0;
      }),
    area);
    return 'ok';
  }

  /**
   * Fills the selected pixels on the canvas (every pixel without a
   * selection) with the colour as one step; under the alpha lock only pixels
   * that are not empty.
   */
  private fillWith(color: string): FillSelectionResult {
    const { context } = this;
    const { document, activeLayerId, activeFrameId, state } = context;
    const refused = this.refusal();
    if (refused) return refused;
    const slot = findOrAddColor(document.palette, parseHexColor(color));
    if (slot < 0) return 'paletteFull';
    const alphaLocked = findLayer(document, activeLayerId)?.alphaLocked === true;
    const view = state.selection ? context.selectionMask() : null;
    // A selection wholly off the canvas selects nothing to fill.
    if (state.selection && !view) return 'noop';
    const mask = view?.mask ?? null;
    const area = view ? { width: document.width, rect: view.bounds } : undefined;
    const filled = editCelThroughCopy(
      context,
      activeLayerId,
      activeFrameId,
      (copy) =>
        forEachAreaRow(area ?? { width: document.width, rect: { x: 0, y: 0, w: document.width, h: document.height } }, (start, end) => {
          for (let at = start; at < end; at++) {
            const old = copy[at];
            if ((mask !== null && mask[at] === 0) || (alphaLocked && old === 0)) continue;
            copy[at] = slot;
          }
        }),
      area,
    );
    return filled > 0 ? 'ok' : 'noop';
  }
}

/** The pixel clipboard actions as the editor offers them. */
export const pixelClipboardMembers = [
  'canCopy',
  'canPaste',
  'copySelection',
  'cutSelection',
  'deleteSelection',
  'fillSelection',
  'fillSelectionBg',
  'paste',
] as const satisfies readonly (keyof PixelClipboardActions)[];
