import { getCel } from '../core/document/cel';
import { compositeCommand } from '../core/document/compositeCommand';
import type { HistoryCommand } from '../core/document/historyCommand';
import { beforeImageWrite, noteImageWrite } from '../core/document/imageWrites';
import { findLayer } from '../core/document/layerTree';
import { findOrAddColor } from '../core/document/paletteColorLookup';
import { opaqueBounds } from '../core/document/pixelBounds';
import { PixelRunsBuilder, type PixelRuns } from '../core/document/pixelRuns';
import { PixelSelection } from '../core/document/pixelSelection';
import { writePixelValues } from '../core/document/pixelValues';
import { unionRect, type Rect } from '../core/document/rect';
import type { Point } from '../core/document/point';
import type { TileMode } from '../core/document/document';
import type { CanvasArea } from '../core/ops/canvasArea';
import { reusedCelCopy } from '../core/ops/drawing/reusedCelCopy';
import { applyPixelDiff } from '../core/ops/pixelDiffCommand';
import { rederiveTweensForCel } from '../core/ops/rederiveTweensForCel';
import { wrapsX, wrapsY } from '../core/raster/tileMode';
import { wrapCoord, wrappedPixelIndex } from '../core/raster/tileWrap';
import { paintBlockSlots, slotsOfBlock } from './blockSlotPainting';
import { editCelThroughCopy } from './celScratchEdit';
import type { EditingContext } from './editingContext';
import { celLocked } from './editRefusals';
import { liftedPixels, type LiftedLayer, type MoveSession } from './moveSession';
import { KeyedMemo } from './keyedMemo';
import { layerAtPixel, moveLayers, selectedLayerCount } from './moveTargets';
import { floatingOfSlots, movedFloating, type FloatingPixels } from './pixelBlocks';

type MoveScope = 'active' | 'all' | 'auto';

/** The box of the pixel indices of the runs on a canvas row by row; null for none. */
function runsBounds(runs: PixelRuns, width: number): Rect | null {
  let left = width;
  let right = -1;
  let top = -1;
  let bottom = -1;
  runs.forEachRun((start, length) => {
    const end = start + length - 1;
    const startRow = Math.floor(start / width);
    const endRow = Math.floor(end / width);
    if (top < 0) top = startRow;
    bottom = endRow;
    // A run over a row's end touches every column between its two ends' rows.
    const first = endRow > startRow ? 0 : start % width;
    const last = endRow > startRow ? width - 1 : end % width;
    if (first < left) left = first;
    if (last > right) right = last;
  });
  return top < 0 ? null : { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}

/**
 * The non-zero pixels of the cel where the candidates allow (everywhere for
 * null) inside `bounds` (their box): each is written into the layer's block
 * and the shared block of every layer (which may be the same array) at its
 * place in `block`, and kept as runs of indices with their slots in order,
 * which put it back. Each stretch of a row is copied at once, so lifting a
 * whole large canvas costs one look at its pixels and a few copies of its
 * rows.
 */
function liftablePixels(
  pixels: Uint8Array,
  candidates: Uint8Array | null,
  width: number,
  bounds: Rect,
  block: Rect,
  layerSlots: Uint8Array,
  slots: Uint8Array,
): { positions: PixelRuns; before: Uint8Array } {
  const area = bounds.w * bounds.h;
  const runs = new PixelRunsBuilder();
  let before = new Uint8Array(area);
  let k = 0;
  for (let y = bounds.y; y < bounds.y + bounds.h; y++) {
    const rowStart = y * width;
    const blockRow = (y - block.y) * block.w - block.x;
    const end = rowStart + bounds.x + bounds.w;
    let at = rowStart + bounds.x;
    while (at < end) {
      if (pixels[at] === 0 || (candidates !== null && candidates[at] === 0)) {
        at++;
        continue;
      }
      const start = at;
      if (candidates === null) while (at < end && pixels[at] !== 0) at++;
      else while (at < end && pixels[at] !== 0 && candidates[at] !== 0) at++;
      const taken = pixels.subarray(start, at);
      runs.add(start, at - start);
      before.set(taken, k);
      k += at - start;
      layerSlots.set(taken, blockRow + start - rowStart);
      if (slots !== layerSlots) slots.set(taken, blockRow + start - rowStart);
    }
  }
  // A sparse lift keeps values the size of what it took, not of its box.
  if (k < area) before = before.slice(0, k);
  return { positions: runs.build(), before };
}

/** Stretches shorter than this are copied pixel by pixel: a sub-array per stretch costs more than it saves. */
const shortStretch = 16;

/**
 * Writes the lifted block's pixels where the floating block lies into the
 * copy of the cel and marks them in `moved`, wrapping on the tile's axes and
 * leaving out what lies off the canvas on the others; answers whether any
 * landed. Each row's start is worked out once, so a block the size of a
 * large canvas costs a pass over its slots.
 */
function landLifted(
  indices: Uint8Array,
  floating: FloatingPixels,
  copy: Uint8Array,
  moved: Uint8Array,
  width: number,
  height: number,
  tile: TileMode | null,
): boolean {
  let landed = false;
  const wrapColumns = wrapsX(tile);
  const { x: left, y: top, width: blockWidth, height: blockHeight } = floating;
  // Without wrapping, the columns that land on the canvas are the same for every row.
  const firstColumn = wrapColumns ? 0 : Math.max(0, -left);
  const columnEnd = wrapColumns ? blockWidth : Math.min(blockWidth, width - left);
  for (let row = 0; row < blockHeight; row++) {
    const rowStart = wrappedPixelIndex(0, top + row, width, height, wrapsY(tile) ? tile : null);
    if (rowStart < 0) continue;
    const blockRow = row * blockWidth;
    if (!wrapColumns) {
      // Each long stretch of lifted slots lands as one copy.
      const shift = rowStart + left - blockRow;
      const end = blockRow + columnEnd;
      let k = blockRow + firstColumn;
      while (k < end) {
        if (indices[k] === 0) {
          k++;
          continue;
        }
        const start = k;
        while (k < end && indices[k] !== 0) k++;
        landed = true;
        if (k - start < shortStretch) {
          for (let at = start; at < k; at++) {
            copy[at + shift] = indices[at];
            moved[at + shift] = 1;
          }
          continue;
        }
        copy.set(indices.subarray(start, k), start + shift);
        moved.fill(1, start + shift, k + shift);
      }
      continue;
    }
    for (let column = 0; column < blockWidth; column++) {
      const slot = indices[blockRow + column];
      if (slot === 0) continue;
      const at = rowStart + wrapCoord(left + column, width);
      copy[at] = slot;
      moved[at] = 1;
      landed = true;
    }
  }
  return landed;
}

/** The part of the floating block that lies on the canvas, as an area of it; null when none does. */
function canvasPart(floating: FloatingPixels, width: number, height: number): CanvasArea | null {
  const left = Math.max(0, floating.x);
  const top = Math.max(0, floating.y);
  const right = Math.min(width, floating.x + floating.width);
  const bottom = Math.min(height, floating.y + floating.height);
  return right > left && bottom > top ? { width, rect: { x: left, y: top, w: right - left, h: bottom - top } } : null;
}

/**
 * Writes the block's non-zero slots inside the area (on the canvas) into the
 * copy of the cel through `targetSlot` (source slot → cel slot, −2 until
 * `slotFor` has looked it up, −1 to leave its pixels out), and marks each
 * pixel written in `written`; answers whether any was. A plain loop of its
 * own, so that a block the size of a large canvas costs a pass over its slots.
 */
function writeBlockSlots(
  slots: Uint8Array,
  floating: FloatingPixels,
  copy: Uint8Array,
  written: Uint8Array,
  area: CanvasArea,
  targetSlot: Int16Array,
  slotFor: (source: number) => number,
): boolean {
  const { width, rect } = area;
  let any = false;
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    const rowStart = y * width;
    // The block's index of the canvas pixel at + shift.
    const shift = (y - floating.y) * floating.width - floating.x - rowStart;
    const end = rowStart + rect.x + rect.w;
    for (let at = rowStart + rect.x; at < end; at++) {
      const source = slots[at + shift];
      if (source === 0) continue;
      let slot = targetSlot[source];
      if (slot === -2) slot = slotFor(source);
      if (slot < 0) continue;
      written[at] = 1;
      copy[at] = slot;
      any = true;
    }
  }
  return any;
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

  /** Pixels being moved or pasted, or null. */
  get floating(): FloatingPixels | null {
    return this.context.state.floating;
  }

  setFloatingPos(x: number, y: number): void {
    const { state } = this.context;
    if (!state.floating || !Number.isInteger(x) || !Number.isInteger(y)) return;
    state.floating = movedFloating(state.floating, x, y);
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
    const { width, height } = document;
    const found: { layerId: string; pixels: Uint8Array; bounds: Rect }[] = [];
    for (const layerId of movable) {
      const pixels = getCel(document, layerId, frameId)?.pixels;
      if (!pixels || candidates === 'none') continue;
      const bounds = opaqueBounds(pixels, width, height, candidates);
      if (bounds) found.push({ layerId, pixels, bounds });
    }
    if (found.length === 0) {
      const only = movable.length === 1 ? findLayer(document, movable[0])?.name : undefined;
      context.moveFeedback('nothingToMove', only);
      return null;
    }

    const block = found.reduce<Rect | null>((box, layer) => unionRect(box, layer.bounds), null) as Rect;
    const slots = new Uint8Array(block.w * block.h);
    const lifted = found.map(({ layerId, pixels, bounds }) => {
      // A single layer's block is the shared block: neither is written after the lift.
      const indices = found.length === 1 ? slots : new Uint8Array(block.w * block.h);
      const { positions, before } = liftablePixels(pixels, candidates === 'none' ? null : candidates, width, bounds, block, indices, slots);
      return { layerId, positions, before, indices, bounds } satisfies LiftedLayer;
    });
    // Taken out only once every layer was read, as layers may share an image.
    for (const [index, { positions }] of lifted.entries()) {
      const { pixels } = found[index];
      beforeImageWrite(pixels);
      writePixelValues(pixels, positions, 0);
      noteImageWrite(pixels);
    }
    state.moveSession = { frameId, fromSelection: state.selection !== null, prevSelection: state.selection, layers: lifted };
    state.selection = null;
    const place = { width: block.w, height: block.h, x: block.x, y: block.y, kind: 'move' as const, originX: block.x, originY: block.y };
    state.floating = floatingOfSlots(place, { slots, colors: document.palette.colors.slice() });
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
    const slots = new Uint8Array(block.w * block.h);
    paintBlockSlots(slots, block, pixels, width, candidates);
    state.selection = null;
    const place = { width: block.w, height: block.h, x: block.x, y: block.y, kind: 'copy' as const, originX: block.x, originY: block.y };
    state.floating = floatingOfSlots(place, { slots, colors: document.palette.colors.slice() });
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
    if (floating) {
      const bounds = opaqueBounds(slotsOfBlock(floating).slots, floating.width, floating.height);
      return bounds && { ...bounds, x: bounds.x + floating.x, y: bounds.y + floating.y };
    }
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
    const moved = new Uint8Array(width * height);
    let movedAny = false;
    const commands: HistoryCommand[] = [];
    const area = this.moveArea(floating, session);
    for (const lifted of session.layers) {
      const cel = getCel(document, lifted.layerId, session.frameId);
      if (!cel) continue;
      // The cel as it was before the lift, and a copy of it as the move leaves it: the step is what differs.
      const { pixels } = cel;
      const { runs, before } = liftedPixels(lifted);
      beforeImageWrite(pixels);
      writePixelValues(pixels, runs, before);
      const copy = reusedCelCopy(cel, area);
      writePixelValues(copy, runs, 0);
      if (landLifted(lifted.indices, floating, copy, moved, width, height, tile)) movedAny = true;
      const diff = applyPixelDiff(lifted.layerId, session.frameId, pixels, copy, area);
      if (!diff) {
        // Nothing moved after all: the cel stands as it was, and says so to the view.
        noteImageWrite(pixels);
        continue;
      }
      commands.push(diff.command);
      for (const step of rederiveTweensForCel(document, lifted.layerId, session.frameId)) {
        step.do(document);
        commands.push(step);
      }
    }
    context.state.selection = session.fromSelection && movedAny ? new PixelSelection({ x: 0, y: 0, w: width, h: height }, moved) : null;
    if (commands.length === 0) context.refresh();
    else context.pushApplied(commands.length === 1 ? commands[0] : compositeCommand(commands, 'move'));
  }

  /** Where a committed move may change its cels: where the pixels were lifted and where they land (the whole canvas when they wrap). */
  private moveArea(floating: FloatingPixels, session: MoveSession): CanvasArea {
    const { width, height, tile } = this.context.document;
    const whole = { width, rect: { x: 0, y: 0, w: width, h: height } };
    if (wrapsX(tile) || wrapsY(tile)) return whole;
    let box: Rect = { x: floating.x, y: floating.y, w: floating.width, h: floating.height };
    for (const lifted of session.layers) box = unionRect(box, lifted.bounds ?? runsBounds(liftedPixels(lifted).runs, width)) as Rect;
    const left = Math.max(0, box.x);
    const top = Math.max(0, box.y);
    const right = Math.min(width, box.x + box.w);
    const bottom = Math.min(height, box.y + box.h);
    return right > left && bottom > top ? { width, rect: { x: left, y: top, w: right - left, h: bottom - top } } : whole;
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
    const { slots, colors } = slotsOfBlock(floating);
    // Each colour of the block is looked up (or added) once, on its first pixel that lands; -1 leaves its pixels out.
    const targetSlot = new Int16Array(256).fill(-2);
    const slotFor = (source: number) => (targetSlot[source] = findOrAddColor(palette, colors[source] ?? 0));
    const written = new Uint8Array(width * height);
    let writtenAny = false;
    const area = canvasPart(floating, width, height);
    const changed = area
      ? editCelThroughCopy(
          context,
          activeLayerId,
          activeFrameId,
          (copy) => (writtenAny = writeBlockSlots(slots, floating, copy, written, area, targetSlot, slotFor)),
          area,
        )
      : 0;
    context.state.selection = writtenAny ? new PixelSelection({ x: 0, y: 0, w: width, h: height }, written) : null;
    if (changed === 0) context.refresh();
  }
}

/** The floating-pixel and move actions as the editor offers them. */
export const floatingMoveMembers = [
  'floating',
  'setFloatingPos',
  'nudgeFloating',
  'commitFloating',
  'cancelFloating',
  'beginMove',
  'beginCopyDrag',
  'moveScope',
  'setMoveScope',
  'moveArmed',
  'armMoveTarget',
  'disarmMoveTarget',
  'moveFrameBounds',
] as const satisfies readonly (keyof FloatingMoves)[];
