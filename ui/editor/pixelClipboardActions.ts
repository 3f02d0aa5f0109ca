import { ensureCel, getCel } from '../core/document/cel';
import { parseHexColor } from '../core/document/color';
import { findLayer } from '../core/document/layerTree';
import { findOrAddColor } from '../core/document/paletteColorLookup';
import { opaqueBounds } from '../core/document/pixelBounds';
import { unionRect, type Rect } from '../core/document/rect';
import type { EditingContext } from './editingContext';
import { paintRefusal, refusalWord } from './editRefusals';
import type { FloatingMoves } from './floatingMoves';
import { copyRows, emptyRows, paintBlockRows, slotColorTexts } from './hexBlockRows';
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
      const { width, height, x, y, pixels } = state.floating;
      state.pixelClipboard = { width, height, originX: x, originY: y, pixels: copyRows(pixels) };
      this.context.notify();
      return 'ok';
    }
    const layerIds = this.moves.armedLayerIds();
    const frameId = this.context.activeFrameId;
    const { width, height } = document;
    const cels = layerIds.flatMap((layerId) => getCel(document, layerId, frameId) ?? []);
    const block = cels.reduce<Rect | null>((box, cel) => unionRect(box, opaqueBounds(cel.pixels, width, height)), null);
    if (!block) return 'none';
    const rows = emptyRows(block.w, block.h);
    const colorOf = slotColorTexts(document.palette);
    for (const cel of cels) paintBlockRows(rows, block, cel.pixels, width, colorOf, null);
    state.pixelClipboard = { width: block.w, height: block.h, originX: block.x, originY: block.y, pixels: rows };
    this.context.notify();
    return 'ok';
  }

  /** Copies the selected pixels and clears them as one step; the selection goes. */
  cutSelection(): EraseResult {
    if (!this.context.state.selection) return 'none';
    const refused = this.refusal();
    if (refused) return refused;
    if (this.selectedOpaque().length === 0) return 'noop';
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
    state.floating = {
      width: clipboard.width,
      height: clipboard.height,
      x: Math.max(0, Math.min(clipboard.originX, width - clipboard.width)),
      y: Math.max(0, Math.min(clipboard.originY, height - clipboard.height)),
      pixels: copyRows(clipboard.pixels),
    };
    context.notify();
  }

  /** The active layer's colours at the selected pixels, over the box of every selected key. */
  private copySelected(): CopyResult {
    const { context } = this;
    const { document, state, activeLayerId, activeFrameId } = context;
    const selection = state.selection;
    const block = selection && selectionBounds(selection);
    if (!findLayer(document, activeLayerId) || !block) return 'none';
    const rows = emptyRows(block.w, block.h);
    const pixels = getCel(document, activeLayerId, activeFrameId)?.pixels;
    const colorOf = slotColorTexts(document.palette);
    let copied = 0;
    for (const { x, y } of pixels ? (context.selectionMask()?.points ?? []) : []) {
      const slot = (pixels as Uint8Array)[y * document.width + x];
      if (slot === 0) continue;
      rows[y - block.y][x - block.x] = colorOf(slot);
      copied++;
    }
    if (copied === 0) return 'noop';
    state.pixelClipboard = { width: block.w, height: block.h, originX: block.x, originY: block.y, pixels: rows };
    context.notify();
    return 'ok';
  }

  private refusal(): 'locked' | 'hidden' | null {
    const { document, activeLayerId, activeFrameId } = this.context;
    const refusal = paintRefusal(document, activeLayerId, activeFrameId);
    return refusal && refusalWord(refusal);
  }

  /** The pixel indices of the active cel that are selected and not empty. */
  private selectedOpaque(): number[] {
    const { document, activeLayerId, activeFrameId } = this.context;
    const pixels = getCel(document, activeLayerId, activeFrameId)?.pixels;
    const mask = this.context.selectionMask()?.mask;
    if (!pixels || !mask) return [];
    const found: number[] = [];
    for (let at = 0; at < pixels.length; at++) if (mask[at] !== 0 && pixels[at] !== 0) found.push(at);
    return found;
  }

  private eraseSelected(): 'ok' | 'noop' {
    const { context } = this;
    const { activeLayerId, activeFrameId } = context;
    const indices = this.selectedOpaque();
    if (indices.length === 0) return 'noop';
    const { pixels } = getCel(context.document, activeLayerId, activeFrameId) as { pixels: Uint8Array };
    const before = indices.map((at) => pixels[at]);
    for (const at of indices) pixels[at] = 0;
    context.state.selection = null;
    context.recordPixels(activeLayerId, activeFrameId, indices, before, new Uint8Array(indices.length));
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
    const mask = state.selection ? context.selectionMask()?.mask : null;
    if (mask === undefined) return 'noop';
    const existing = getCel(document, activeLayerId, activeFrameId);
    const count = document.width * document.height;
    const indices: number[] = [];
    const before: number[] = [];
    for (let at = 0; at < count; at++) {
      const old = existing ? existing.pixels[at] : 0;
      if ((mask !== null && mask[at] === 0) || old === slot || (alphaLocked && old === 0)) continue;
      indices.push(at);
      before.push(old);
    }
    if (indices.length === 0) return 'noop';
    const cel = existing ?? ensureCel(document, activeLayerId, activeFrameId);
    for (const at of indices) cel.pixels[at] = slot;
    const created = existing ? undefined : { imageId: cel.imageId, pixels: cel.pixels };
    const after = new Uint8Array(indices.length).fill(slot);
    context.recordPixels(activeLayerId, activeFrameId, indices, before, after, created);
    return 'ok';
  }
}
