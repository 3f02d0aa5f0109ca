import { ensureCel, getCel } from '../core/document/cel';
import { parseHexColor } from '../core/document/color';
import { compositeCommand } from '../core/document/compositeCommand';
import type { HistoryCommand } from '../core/document/historyCommand';
import { noteImageWrite } from '../core/document/imageWrites';
import { findLayer } from '../core/document/layerTree';
import { findOrAddColor } from '../core/document/paletteColorLookup';
import { floatingPixelsBounds, opaqueBounds } from '../core/document/pixelBounds';
import { appliedPixelDeltaCommand } from '../core/document/pixelCommands';
import { unionRect, type Rect } from '../core/document/rect';
import { pixelKey, type SelectionSet } from '../core/document/selectionSet';
import type { Point } from '../core/document/point';
import { rederiveTweensForCel } from '../core/ops/rederiveTweensForCel';
import { wrappedPixelIndex } from '../core/raster/tileWrap';
import type { EditingContext } from './editingContext';
import { celLocked } from './editRefusals';
import { emptyRows, paintBlockRows, slotColorTexts } from './hexBlockRows';
import type { LiftedLayer, MoveSession } from './moveSession';
import { KeyedMemo } from './keyedMemo';
import { layerAtPixel, moveLayers, selectedLayerCount } from './moveTargets';
import type { FloatingPixels } from './pixelBlocks';

type MoveScope = 'active' | 'all' | 'auto';

/** The box of the pixel indices of a canvas row by row; null for none. */
function indexBounds(positions: readonly number[], width: number): Rect | null {
  let bounds: Rect | null = null;
  for (const at of positions) {
    const x = at % width;
    bounds = unionRect(bounds, { x, y: (at - x) / width, w: 1, h: 1 });
  }
  return bounds;
}

/**
 * Floating pixels and moves: pixels lifted out of their cels by the move
 * tool (a `MoveSession`, put back by undo until committed), a copy dragged
 * off the active cel, and pasted pixels; where they are, and writing them
 * down as one step. Also the move tool's target: arming it on the layer
 * under the pointer and the box it would move.
 */
export class FloatingMoves {
  /** The move frame, kept while what it is worked out from stays the same. */
  private readonly frameBounds = new KeyedMemo<Rect | null>();

  constructor(private readonly context: EditingContext) {}

  get floating(): FloatingPixels | null {
    return this.context.state.floating;
  }

  setFloatingPos(x: number, y: number): void {
    const { state } = this.context;
    if (!state.floating || !Number.isInteger(x) || !Number.isInteger(y)) return;
    state.floating = { ...state.floating, x, y };
    this.context.notify();
  }

  nudgeFloating(dx: number, dy: number): void {
    const { floating } = this.context.state;
    if (floating) this.setFloatingPos(floating.x + dx, floating.y + dy);
  }

  /**
   * Writes the floating pixels down as one step: a lifted move into the
   * cels it came from (wrapping on the tile axes), anything else into the
   * active cel (clipped to the canvas).
   */
  commitFloating(): void {
    const { state } = this.context;
    const { floating, moveSession } = state;
    if (!floating) return;
    this.context.endStroke();
    state.floating = null;
    state.moveSession = null;
    if (moveSession) this.commitMove(floating, moveSession);
    else this.commitOntoActiveCel(floating);
  }

  /** A lifted move goes back where it was; a paste or a copy drag is dropped. */
  cancelFloating(): void {
    const { context } = this;
    if (context.foldMoveSession()) return;
    if (!context.state.floating) return;
    context.state.floating = null;
    context.notify();
  }

  /**
   * Lifts the selected pixels (or all pixels) of the layers the move takes
   * out of their cels into floating pixels; answers the block's top-left, or
   * null when nothing was lifted. With `pick` the layer under (x, y) becomes
   * active first; `allLayers` overrides the move scope.
   */
  beginMove(x: number, y: number, pick: boolean, allLayers?: boolean): Point | null {
    const { context } = this;
    const { state } = context;
    if (state.floating) return null;
    context.endStroke();
    const frameId = context.activeFrameId;
    if (pick) {
      const layer = layerAtPixel(context.document, frameId, x, y);
      if (layer) context.setActiveLayer(layer.id);
    }
    const { document } = context;
    const scope: MoveScope = allLayers === undefined ? context.preferences.moveScope : allLayers ? 'all' : 'active';
    const { movable, refused } = moveLayers(document, frameId, scope, context.selectedLayerIds, context.activeLayerId);
    if (refused.length > 0) context.moveFeedback('lockedSkipped');
    if (movable.length === 0) return null;

    const candidates = this.candidateMask();
    const lifted: LiftedLayer[] = [];
    for (const layerId of movable) {
      const pixels = getCel(document, layerId, frameId)?.pixels;
      if (!pixels || candidates === 'none') continue;
      const positions: number[] = [];
      for (let at = 0; at < pixels.length; at++) {
        if (pixels[at] !== 0 && (candidates === null || candidates[at] !== 0)) positions.push(at);
      }
      if (positions.length > 0) lifted.push({ layerId, positions, before: positions.map((at) => pixels[at]), indices: new Uint8Array(0) });
    }
    if (lifted.length === 0) {
      const only = movable.length === 1 ? findLayer(document, movable[0])?.name : undefined;
      context.moveFeedback('nothingToMove', only);
      return null;
    }

    const { width } = document;
    const block = lifted.reduce<Rect | null>((box, layer) => unionRect(box, indexBounds(layer.positions, width)), null) as Rect;
    const rows = emptyRows(block.w, block.h);
    const colorOf = slotColorTexts(document.palette);
    for (const layer of lifted) {
      const { pixels } = getCel(document, layer.layerId, frameId) as { pixels: Uint8Array };
      layer.indices = new Uint8Array(block.w * block.h);
      layer.positions.forEach((at, i) => {
        const column = (at % width) - block.x;
        const row = (at - (at % width)) / width - block.y;
        layer.indices[row * block.w + column] = layer.before[i];
        rows[row][column] = colorOf(layer.before[i]);
        pixels[at] = 0;
      });
      noteImageWrite(pixels);
    }
    state.moveSession = { frameId, fromSelection: state.selection !== null, prevSelection: state.selection, layers: lifted };
    state.selection = null;
    state.floating = { width: block.w, height: block.h, x: block.x, y: block.y, pixels: rows, kind: 'move', originX: block.x, originY: block.y };
    context.refresh();
    return { x: block.x, y: block.y };
  }

  /** Picks up a copy of the active cel's selected (or all) pixels as floating pixels, leaving the cel as it is. */
  beginCopyDrag(): Point | null {
    const { context } = this;
    const { state, document, activeLayerId, activeFrameId } = context;
    const layer = findLayer(document, activeLayerId);
    if (state.floating || !layer) return null;
    const { width, height } = document;
    const pixels = getCel(document, activeLayerId, activeFrameId)?.pixels;
    const candidates = this.candidateMask();
    const block = pixels && candidates !== 'none' ? opaqueBounds(pixels, width, height, candidates) : null;
    if (!pixels || !block || candidates === 'none') {
      context.moveFeedback('nothingToMove', layer.name);
      return null;
    }
    const rows = emptyRows(block.w, block.h);
    paintBlockRows(rows, block, pixels, width, slotColorTexts(document.palette), candidates);
    state.selection = null;
    state.floating = { width: block.w, height: block.h, x: block.x, y: block.y, pixels: rows, kind: 'copy', originX: block.x, originY: block.y };
    context.notify();
    return { x: block.x, y: block.y };
  }

  get moveScope(): MoveScope {
    return this.context.preferences.moveScope;
  }

  setMoveScope(scope: MoveScope): void {
    this.context.setPreference('moveScope', scope);
  }

  get moveArmed(): boolean {
    return this.context.state.moveArmed;
  }

  /**
   * Arms the move tool. Moving one layer, with the scope "auto" or when
   * picking, the layer under the pointer becomes active; with none there
   * the move disarms and the answer is false.
   */
  armMoveTarget(x: number, y: number, pick: boolean): boolean {
    const { context } = this;
    const { document, preferences, state } = context;
    if (selectedLayerCount(document, context.selectedLayerIds) < 2 && (preferences.moveScope === 'auto' || pick)) {
      const layer = layerAtPixel(document, context.activeFrameId, x, y);
      if (!layer) {
        state.moveArmed = false;
        context.notify();
        return false;
      }
      context.setActiveLayer(layer.id);
    }
    state.moveArmed = true;
    context.notify();
    return true;
  }

  disarmMoveTarget(): void {
    if (!this.context.state.moveArmed) return;
    this.context.state.moveArmed = false;
    this.context.notify();
  }

  /** The layers the armed move tool takes (refused cels left out), bottom to top; none unless it is armed or moves several layers. */
  armedLayerIds(): string[] {
    const { context } = this;
    const { document, state } = context;
    if (context.currentTool !== 'move' || context.transforming) return [];
    if (!state.moveArmed && selectedLayerCount(document, context.selectedLayerIds) < 2) return [];
    return moveLayers(document, context.activeFrameId, context.preferences.moveScope, context.selectedLayerIds, context.activeLayerId).movable;
  }

  /** The box the move tool would move: the floating pixels, or the pixels of its target layers within the selection. */
  get moveFrameBounds(): Rect | null {
    const { context } = this;
    const { state } = context;
    const key = [
      context.snapshot,
      state.selection,
      state.floating,
      state.moveArmed,
      context.currentTool,
      context.transforming,
      context.selectedLayerIds,
      context.activeLayerId,
      context.activeFrameId,
      context.preferences.moveScope,
    ];
    return this.frameBounds.get(key, () => this.findMoveFrameBounds());
  }

  private findMoveFrameBounds(): Rect | null {
    const { context } = this;
    const { state, document } = context;
    if (context.currentTool !== 'move' || context.transforming) return null;
    const { floating } = state;
    if (floating) return floatingPixelsBounds(floating.pixels, floating.width, floating.height, floating.x, floating.y);
    if (!state.moveArmed && !state.selection && selectedLayerCount(document, context.selectedLayerIds) < 2) return null;
    const candidates = this.candidateMask();
    if (candidates === 'none') return null;
    const layerIds = moveLayers(document, context.activeFrameId, context.preferences.moveScope, context.selectedLayerIds, context.activeLayerId).movable;
    let bounds: Rect | null = null;
    for (const layerId of layerIds) {
      const pixels = getCel(document, layerId, context.activeFrameId)?.pixels;
      if (pixels) bounds = unionRect(bounds, opaqueBounds(pixels, document.width, document.height, candidates));
    }
    return bounds;
  }

  /** Which pixels a move may take: the selection's mask, every pixel (null) without a selection, or none when it lies off the canvas. */
  private candidateMask(): Uint8Array | null | 'none' {
    const { state } = this.context;
    if (!state.selection) return null;
    return this.context.selectionMask()?.mask ?? 'none';
  }

  private commitMove(floating: FloatingPixels, session: MoveSession): void {
    const { context } = this;
    const { document } = context;
    const { width, height } = document;
    const tile = document.tile ?? null;
    const moved: SelectionSet = new Set();
    const commands: HistoryCommand[] = [];
    for (const lifted of session.layers) {
      const cel = getCel(document, lifted.layerId, session.frameId);
      if (!cel) continue;
      const { pixels } = cel;
      // Position → its slot before the move and after it; a lifted pixel nothing lands on ends empty.
      const before = new Map<number, number>();
      const after = new Map<number, number>();
      lifted.positions.forEach((at, i) => {
        before.set(at, lifted.before[i]);
        after.set(at, 0);
      });
      for (let row = 0; row < floating.height; row++) {
        for (let column = 0; column < floating.width; column++) {
          const slot = lifted.indices[row * floating.width + column];
          if (slot === 0) continue;
          const at = wrappedPixelIndex(floating.x + column, floating.y + row, width, height, tile);
          if (at < 0) continue;
          if (!before.has(at)) before.set(at, pixels[at]);
          after.set(at, slot);
          pixels[at] = slot;
          moved.add(pixelKey(at % width, (at - (at % width)) / width));
        }
      }
      noteImageWrite(pixels);
      const indices: number[] = [];
      const oldSlots: number[] = [];
      const newSlots: number[] = [];
      for (const [at, old] of before) {
        const slot = after.get(at) as number;
        if (slot === old) continue;
        indices.push(at);
        oldSlots.push(old);
        newSlots.push(slot);
      }
      if (indices.length === 0) continue;
      commands.push(appliedPixelDeltaCommand(lifted.layerId, session.frameId, indices, oldSlots, newSlots));
      for (const step of rederiveTweensForCel(document, lifted.layerId, session.frameId)) {
        step.do(document);
        commands.push(step);
      }
    }
    context.state.selection = session.fromSelection && moved.size > 0 ? moved : null;
    if (commands.length === 0) context.refresh();
    else context.pushApplied(commands.length === 1 ? commands[0] : compositeCommand(commands, 'move'));
  }

  /** A paste or a copy drag lands on the active cel, unless that cel is refused; the pixels written become the selection. */
  private commitOntoActiveCel(floating: FloatingPixels): void {
    const { context } = this;
    const { document, activeLayerId, activeFrameId } = context;
    if (celLocked(document, activeLayerId, activeFrameId)) {
      context.notify();
      return;
    }
    const { width, height, palette } = document;
    const existing = getCel(document, activeLayerId, activeFrameId);
    let pixels = existing?.pixels ?? null;
    const written: SelectionSet = new Set();
    const indices: number[] = [];
    const before: number[] = [];
    const after: number[] = [];
    floating.pixels.forEach((row, rowIndex) =>
      row.forEach((color, column) => {
        const x = floating.x + column;
        const y = floating.y + rowIndex;
        if (color === null || x < 0 || y < 0 || x >= width || y >= height) return;
        const slot = findOrAddColor(palette, parseHexColor(color));
        if (slot < 0) return;
        written.add(pixelKey(x, y));
        const at = y * width + x;
        const old = pixels?.[at] ?? 0;
        if (old === slot) return;
        pixels ??= ensureCel(document, activeLayerId, activeFrameId).pixels;
        indices.push(at);
        before.push(old);
        after.push(slot);
        pixels[at] = slot;
      }),
    );
    context.state.selection = written.size > 0 ? written : null;
    const made = existing ? undefined : getCel(document, activeLayerId, activeFrameId);
    const created = made && { imageId: made.imageId, pixels: made.pixels };
    if (indices.length > 0) context.recordPixels(activeLayerId, activeFrameId, indices, before, after, created);
    else context.refresh();
  }
}
