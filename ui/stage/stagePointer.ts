import type { Symmetry, TileMode } from '../core/document/document';
import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';
import { combineSelection, pixelKey, type SelectionMode, type SelectionSet } from '../core/document/selectionSet';
import type { Slice } from '../core/document/slice';
import type { IsoShapeKind } from '../core/raster/normalizeIsoShape';
import type { FloatingPixels } from '../editor/pixelBlocks';
import { isShapeTool, shapeTools } from '../editor/toolTables';
import type { LassoMode } from '../editor/toolPreferences';
import type { CanvasStageCallbacks } from './canvasStageProps';
import { cellCentresPolygon, cellsInsidePolygon } from './cellsInsidePolygon';
import { constrainedSegment, type IsoSnapRule } from './constrainedSegment';
import { isoRatioFor, isoSolidSpec, snapToIsoLattice } from './isoSolidGeometry';
import { cellOnCanvas, clampCell } from './pointerCell';
import { copyDragHeld, modifierSelectionMode, noModifiers, type PointerModifiers } from './pointerModifiers';
import { selectionDragRect } from './selectionDragRect';
import { cellRectBetween, resizeCellRect, sliceHandleAt } from './sliceDragGeometry';
import type { SliceHandle } from './sliceHandles';
import { nearChosenSymmetryAxis, symmetryCentreAt } from './symmetryAxisHit';
import { idleDrafts, type LassoDraft, type SelectionDragDraft, type StageDrafts } from './toolDrafts';

/** How far (canvas pixels, on either axis) a press must travel before a move or a new slice begins. */
export const dragThreshold = 4;
/** How far (client pixels) a wand press must travel before the drag sets the tolerance. */
const wandDragStart = 4;

const warpTools: ReadonlySet<string> = new Set(['transform', 'puppet', 'mesh']);
const eyedropperTools: ReadonlySet<string> = new Set(['pen', 'eraser', 'fill', 'gradient']);

/** What the stage shows and what the tool options say, read afresh for every event. */
export interface StagePointerView {
  tool: string;
  width: number;
  height: number;
  pixelSize: number;
  selection: ReadonlySet<string> | null;
  selectionMode: SelectionMode;
  floating: FloatingPixels | null;
  symmetry: Symmetry | null;
  tile: TileMode | null;
  slices: readonly Slice[];
  selectedSliceId: string | null;
  penRightClick: 'menu' | 'eyedropper' | 'eraser';
  lassoFillMode: LassoMode;
  lassoSelectMode: LassoMode;
  isoRatio: { ratioW: number; ratioH: number };
  /** The iso guide's lattice while the guide is shown: iso bases start on its vertices. */
  isoLattice: { tileW: number; ratioW: number; ratioH: number } | null;
  isoSnap: IsoSnapRule | null;
  isoShapeKind: IsoShapeKind;
  isoChamfer: number;
  isoDraftKey: string;
  moveArmed: boolean;
  transformOpen: boolean;
  modalOpen: boolean;
}

/** One mouse event on or around the canvas. */
export interface StagePointerInput {
  /** The cell under the pointer, unclamped. */
  cell: Point;
  /** The pointer relative to the canvas in CSS pixels, clamped to the canvas. */
  canvas: Point;
  client: Point;
  button: number;
  keys: PointerModifiers;
}

interface SliceDrag {
  kind: 'create' | 'move' | 'resize';
  id: string | null;
  handle: SliceHandle | null;
  startRect: Rect;
  startCell: Point;
  startCanvas: Point;
  moved: boolean;
}

interface WandPress {
  cell: Point;
  mode: SelectionMode;
  client: Point;
  dragging: boolean;
}

/** What the cursor rule reads of the pointer's state. */
export interface PointerCursorState {
  keys: PointerModifiers;
  hoverCell: Point | null;
  hoverCanvas: Point | null;
  drawing: boolean;
  eyedropping: boolean;
  symmetryDrag: boolean;
  sliceDrag: { kind: SliceDrag['kind']; handle: SliceHandle | null } | null;
  selectionDragMode: SelectionMode | null;
}

/** Keys whose presses drafts and drags take for themselves. */
type DraftKey = 'Escape' | 'Enter' | 'Backspace' | 'Shift' | 'Alt';

const sameCell = (a: Point, b: Point) => a.x === b.x && a.y === b.y;

function insideFloating(floating: FloatingPixels, cell: Point): boolean {
  return (
    cell.x >= floating.x &&
    cell.y >= floating.y &&
    cell.x < floating.x + floating.width &&
    cell.y < floating.y + floating.height
  );
}

/**
 * Turns mouse and key input on the drawing surface into editor actions by the current tool. It
 * keeps what a press starts — strokes, drafts, pending moves, drags — and hands every change of
 * the drafts to the stage to paint; the document is reached only through the callbacks. Each
 * event costs what it touches: a cell test, a draft update, one call.
 */
export class StagePointer {
  private drafts: StageDrafts = idleDrafts;
  private drawing = false;
  private erasing = false;
  private hoverCell: Point | null = null;
  private hoverCanvas: Point | null = null;
  private slice: SliceDrag | null = null;
  private pendingMove: { cell: Point; canvas: Point } | null = null;
  private pendingSelectionMove: { cell: Point; copy: boolean } | null = null;
  private wand: WandPress | null = null;
  private floatingDrag: { dx: number; dy: number } | null = null;
  private symmetryDrag = false;
  private eyedropping = false;
  private suppressMenu = false;
  private isoPressIgnored = false;
  private lassoAltAtStart = false;
  private keys: PointerModifiers = noModifiers;
  private shownTool: string | null = null;
  private shownIsoKey: string | null = null;
  private reportedIsoStage: 'base' | 'height' | null = null;
  private reportedDragSize: string | null = null;

  constructor(
    private readonly source: () => { view: StagePointerView; callbacks: CanvasStageCallbacks },
    private readonly onDraftsChange: (drafts: StageDrafts) => void,
  ) {}

  get currentDrafts(): StageDrafts {
    return this.drafts;
  }

  /** Whether the next context menu on the canvas must stay shut (a right press just ended a draft); reading clears it. */
  takeSuppressedMenu(): boolean {
    const suppressed = this.suppressMenu;
    this.suppressMenu = false;
    return suppressed;
  }

  cursorState(): PointerCursorState {
    return {
      keys: this.keys,
      hoverCell: this.hoverCell,
      hoverCanvas: this.hoverCanvas,
      drawing: this.drawing,
      eyedropping: this.eyedropping,
      symmetryDrag: this.symmetryDrag,
      sliceDrag: this.slice && { kind: this.slice.kind, handle: this.slice.handle },
      selectionDragMode: this.drafts.selectionDrag?.mode ?? null,
    };
  }

  /** Called after every render: another tool drops the drafts that are not its own, another tab or size the iso draft. */
  syncView(): void {
    const { view } = this.source();
    const { tool } = view;
    if (this.shownTool !== null && tool !== this.shownTool) {
      const patch: Partial<StageDrafts> = {};
      if (this.drafts.shape && !isShapeTool(tool)) patch.shape = null;
      if (this.drafts.polyline && tool !== 'polyline') patch.polyline = null;
      if (this.drafts.lasso && tool !== 'lasso-fill' && tool !== 'select-lasso') patch.lasso = null;
      if (this.drafts.iso && tool !== 'isoShape') patch.iso = null;
      if (this.drafts.gradient && tool !== 'gradient') patch.gradient = null;
      if (this.drafts.textAnchor && tool !== 'text') patch.textAnchor = null;
      if (Object.keys(patch).length > 0) this.setDrafts(patch);
    }
    if (this.drafts.iso && this.shownIsoKey !== null && view.isoDraftKey !== this.shownIsoKey) this.setDrafts({ iso: null });
    this.shownTool = tool;
    this.shownIsoKey = view.isoDraftKey;
  }

  /** Closes the text box without stamping. */
  closeTextBox(): void {
    if (this.drafts.textAnchor) this.setDrafts({ textAnchor: null });
  }

  // ── Press ───────────────────────────────────────────────────────────────

  press(input: StagePointerInput): void {
    const { view, callbacks } = this.source();
    const { tool } = view;
    const { keys } = input;
    this.keys = keys;
    const cell = input.cell;

    if (input.button === 2 && tool === 'pen' && view.penRightClick !== 'menu' && !keys.shift && !view.floating) {
      if (view.penRightClick === 'eyedropper') {
        callbacks.onEyedrop?.(cell.x, cell.y);
        return;
      }
      this.startStroke(true, false, cell, keys.alt);
      return;
    }
    if (input.button !== 0 || warpTools.has(tool)) return;

    if (view.floating) {
      this.pressOnFloating(view, callbacks, cell, keys);
      return;
    }
    if (tool === 'slice') {
      this.pressSlice(view, callbacks, input);
      return;
    }
    if (nearChosenSymmetryAxis(view.symmetry, view.width, view.height, input.canvas, view.pixelSize)) {
      this.symmetryDrag = true;
      this.moveSymmetryCentre(view, callbacks, input);
      return;
    }
    if (tool === 'select-wand') {
      this.wand = { cell, mode: modifierSelectionMode(keys) ?? view.selectionMode, client: input.client, dragging: false };
      return;
    }
    const clamped = clampCell(cell, view.width, view.height);
    const polygonLasso =
      (tool === 'lasso-fill' && view.lassoFillMode === 'polygon') ||
      (tool === 'select-lasso' && view.lassoSelectMode === 'polygon');
    if (polygonLasso) {
      this.pressPolygonLasso(view, callbacks, clamped, keys);
      return;
    }
    if (tool === 'lasso-fill') {
      this.setDrafts({
        lasso: { points: [clamped], cursor: clamped, clickMode: false, constrain: keys.shift, straight: false },
      });
      return;
    }
    if (tool === 'select-rect' || tool === 'select-lasso') {
      this.pressSelection(view, input);
      return;
    }
    if (tool === 'move') {
      this.pressMove(view, callbacks, input);
      return;
    }
    if (eyedropperTools.has(tool) && keys.alt) {
      this.eyedropping = true;
      callbacks.onEyedrop?.(cell.x, cell.y);
      return;
    }
    if (isShapeTool(tool)) {
      this.setDrafts({ shape: { anchor: cell, cursor: cell, constrain: keys.shift, fromCenter: keys.alt } });
      return;
    }
    if (tool === 'isoShape') {
      this.pressIso(view, callbacks, cell);
      return;
    }
    if (tool === 'gradient') {
      this.setDrafts({ gradient: { anchor: cell, cursor: cell, constrain: keys.shift } });
      return;
    }
    if (tool === 'polyline') {
      this.pressPolyline(view, callbacks, clamped, keys);
      return;
    }
    if (tool === 'text') {
      const anchor = this.drafts.textAnchor;
      if (anchor) callbacks.onTextStamp?.(anchor.x, anchor.y);
      this.setDrafts({ textAnchor: cell });
      return;
    }
    if (tool === 'fill') {
      callbacks.onFill?.(cell.x, cell.y);
      return;
    }
    if (tool === 'eyedropper') {
      callbacks.onEyedrop?.(cell.x, cell.y);
      return;
    }
    this.startStroke(false, keys.shift, cell, keys.alt);
  }

  private startStroke(erase: boolean, lineFromLast: boolean, cell: Point, alt: boolean): void {
    const { callbacks } = this.source();
    this.drawing = true;
    this.erasing = erase;
    callbacks.onStrokeStart?.(lineFromLast);
    callbacks.onPixelDraw?.(cell.x, cell.y, erase, alt);
    this.setDrafts({ stroking: true });
  }

  private endStroke(): void {
    if (!this.drawing) return;
    this.drawing = false;
    this.erasing = false;
    this.source().callbacks.onStrokeEnd?.();
    this.setDrafts({ stroking: false });
  }

  private pressOnFloating(
    view: StagePointerView,
    callbacks: CanvasStageCallbacks,
    cell: Point,
    keys: PointerModifiers,
  ): void {
    const floating = view.floating!;
    if (!insideFloating(floating, cell)) {
      callbacks.onCommitFloating?.();
      return;
    }
    if (copyDragHeld(keys) && callbacks.onBeginCopyDrag) {
      callbacks.onCommitFloating?.();
      const position = callbacks.onBeginCopyDrag();
      if (position) this.floatingDrag = { dx: cell.x - position.x, dy: cell.y - position.y };
      return;
    }
    this.floatingDrag = { dx: cell.x - floating.x, dy: cell.y - floating.y };
  }

  private pressSlice(view: StagePointerView, callbacks: CanvasStageCallbacks, input: StagePointerInput): void {
    const { cell, canvas } = input;
    const start = { startCell: cell, startCanvas: canvas, moved: false };
    const selected = view.slices.find((slice) => slice.id === view.selectedSliceId);
    const handle = selected ? sliceHandleAt(selected, canvas, view.pixelSize) : null;
    if (selected && handle) {
      this.slice = { kind: 'resize', id: selected.id, handle, startRect: rectOf(selected), ...start };
      return;
    }
    const under = view.slices.findLast(
      (slice) => cell.x >= slice.x && cell.y >= slice.y && cell.x < slice.x + slice.w && cell.y < slice.y + slice.h,
    );
    if (under) {
      if (under.id !== view.selectedSliceId) callbacks.onSelectSlice?.(under.id);
      this.slice = { kind: 'move', id: under.id, handle: null, startRect: rectOf(under), ...start };
      return;
    }
    callbacks.onSelectSlice?.(null);
    this.slice = { kind: 'create', id: null, handle: null, startRect: { x: cell.x, y: cell.y, w: 1, h: 1 }, ...start };
  }

  private moveSymmetryCentre(view: StagePointerView, callbacks: CanvasStageCallbacks, input: StagePointerInput): void {
    if (input.keys.shift) callbacks.onSymmetryCenterMove?.(view.width, view.height);
    else {
      const centre = symmetryCentreAt(input.canvas, view.pixelSize);
      callbacks.onSymmetryCenterMove?.(centre.ax2, centre.by2);
    }
  }

  private pressPolygonLasso(
    view: StagePointerView,
    callbacks: CanvasStageCallbacks,
    cell: Point,
    keys: PointerModifiers,
  ): void {
    const lasso = this.drafts.lasso;
    if (!lasso) {
      this.setDrafts({ lasso: { points: [cell], cursor: cell, clickMode: true, constrain: keys.shift, straight: false } });
      return;
    }
    const first = lasso.points[0];
    const last = lasso.points[lasso.points.length - 1];
    if (sameCell(cell, first) || sameCell(cell, last)) {
      this.finishLasso(view, callbacks, lasso.points);
      return;
    }
    const end = constrainedSegment('line', last, cell, { constrain: keys.shift, fromCenter: false }, null);
    this.setDrafts({ lasso: { ...lasso, points: [...lasso.points, { x: end.x1, y: end.y1 }], cursor: cell } });
  }

  private pressSelection(view: StagePointerView, input: StagePointerInput): void {
    const { cell, keys } = input;
    const combine = modifierSelectionMode(keys);
    const selected = view.selection?.has(pixelKey(cell.x, cell.y)) ?? false;
    if (selected && view.selectionMode === 'new' && (copyDragHeld(keys) || combine === null)) {
      this.pendingSelectionMove = { cell, copy: copyDragHeld(keys) };
      return;
    }
    const mode = combine ?? view.selectionMode;
    const clamped = clampCell(cell, view.width, view.height);
    if (view.tool === 'select-rect') {
      this.setDrafts({
        selectionDrag: { kind: 'rect', mode, start: clamped, current: clamped, constrain: false, fromCenter: false },
      });
    } else {
      this.lassoAltAtStart = keys.alt;
      this.setDrafts({ selectionDrag: { kind: 'lasso', mode, points: [input.canvas], straight: false, tip: null } });
    }
  }

  private pressMove(view: StagePointerView, callbacks: CanvasStageCallbacks, input: StagePointerInput): void {
    const { cell, keys } = input;
    if (copyDragHeld(keys)) {
      const position = callbacks.onBeginCopyDrag?.();
      if (position) this.floatingDrag = { dx: cell.x - position.x, dy: cell.y - position.y };
      return;
    }
    if (!view.selection) {
      const armed = callbacks.onArmMoveTarget?.(cell.x, cell.y, keys.command) ?? true;
      if (!armed) return;
    }
    this.pendingMove = { cell, canvas: input.canvas };
  }

  private pressIso(view: StagePointerView, callbacks: CanvasStageCallbacks, cell: Point): void {
    if (this.isoPressIgnored) {
      this.isoPressIgnored = false;
      return;
    }
    if (!isoRatioFor(view.isoRatio.ratioW, view.isoRatio.ratioH)) {
      callbacks.onIsoRatioUnsupported?.();
      return;
    }
    const lattice = view.isoLattice;
    const anchor = lattice ? snapToIsoLattice(cell.x, cell.y, lattice.tileW, lattice.ratioW, lattice.ratioH) : cell;
    this.setDrafts({ iso: { key: view.isoDraftKey, anchor, cursor: cell, height: null, releaseY: cell.y } });
  }

  private pressPolyline(
    view: StagePointerView,
    callbacks: CanvasStageCallbacks,
    cell: Point,
    keys: PointerModifiers,
  ): void {
    const draft = this.drafts.polyline;
    if (!draft) {
      this.setDrafts({ polyline: { anchor: cell, cursor: cell, constrain: keys.shift } });
      return;
    }
    const segment = constrainedSegment('line', draft.anchor, cell, { constrain: keys.shift, fromCenter: false }, view.isoSnap);
    const end = { x: segment.x1, y: segment.y1 };
    if (sameCell(end, draft.anchor)) {
      this.setDrafts({ polyline: null });
      return;
    }
    callbacks.onDrawShape?.(segment.x0, segment.y0, segment.x1, segment.y1, segment.isoPattern);
    this.setDrafts({ polyline: { anchor: end, cursor: cell, constrain: keys.shift } });
  }

  // ── Move over the canvas ────────────────────────────────────────────────

  move(input: StagePointerInput): void {
    const { view, callbacks } = this.source();
    const { cell, canvas, keys } = input;
    const lasso = this.drafts.lasso;
    if (lasso && !lasso.clickMode) {
      this.followFreehandLasso(view, lasso, cell, keys);
      return;
    }
    if (this.symmetryDrag) {
      this.moveSymmetryCentre(view, callbacks, input);
      return;
    }
    if (this.slice) {
      this.dragSlice(callbacks, input);
      return;
    }
    if (this.wand) {
      this.dragWand(callbacks, input);
      return;
    }
    this.keys = keys;
    this.hoverCell = cellOnCanvas(cell, view.width, view.height) ? cell : null;
    this.hoverCanvas = canvas;

    if (this.pendingMove) {
      const start = this.pendingMove;
      const far =
        Math.abs(canvas.x - start.canvas.x) >= dragThreshold || Math.abs(canvas.y - start.canvas.y) >= dragThreshold;
      if (sameCell(cell, start.cell) || !far) return;
      this.pendingMove = null;
      this.grabFloating(callbacks.onBeginMove?.(start.cell.x, start.cell.y, false), start.cell, cell);
      return;
    }
    if (this.pendingSelectionMove) {
      const start = this.pendingSelectionMove;
      if (sameCell(cell, start.cell)) return;
      this.pendingSelectionMove = null;
      if (!view.selection?.has(pixelKey(start.cell.x, start.cell.y))) return;
      const position = start.copy
        ? callbacks.onBeginCopyDrag?.()
        : callbacks.onBeginMove?.(start.cell.x, start.cell.y, false, false);
      this.grabFloating(position, start.cell, cell);
      return;
    }
    if (this.drafts.shape) return;
    if (this.floatingDrag) {
      callbacks.onFloatingMove?.(cell.x - this.floatingDrag.dx, cell.y - this.floatingDrag.dy);
      return;
    }
    if (this.drafts.selectionDrag) {
      this.followSelectionDrag(view, input);
      return;
    }
    if (this.eyedropping) {
      if (cellOnCanvas(cell, view.width, view.height)) callbacks.onEyedrop?.(cell.x, cell.y);
      return;
    }
    if (this.drawing) callbacks.onPixelDraw?.(cell.x, cell.y, this.erasing, keys.alt);
  }

  /** Pixels just lifted follow the pointer, the grabbed cell staying under it. */
  private grabFloating(position: Point | null | undefined, grabbed: Point, cell: Point): void {
    if (!position) return;
    this.floatingDrag = { dx: grabbed.x - position.x, dy: grabbed.y - position.y };
    this.source().callbacks.onFloatingMove?.(cell.x - this.floatingDrag.dx, cell.y - this.floatingDrag.dy);
  }

  private followFreehandLasso(view: StagePointerView, lasso: LassoDraft, cell: Point, keys: PointerModifiers): void {
    const clamped = clampCell(cell, view.width, view.height);
    if (lasso.straight) {
      if (sameCell(clamped, lasso.cursor) && keys.shift === lasso.constrain) return;
      this.setDrafts({ lasso: { ...lasso, cursor: clamped, constrain: keys.shift } });
      return;
    }
    const last = lasso.points[lasso.points.length - 1];
    if (sameCell(clamped, last)) return;
    this.setDrafts({ lasso: { ...lasso, points: [...lasso.points, clamped], cursor: clamped } });
  }

  private dragSlice(callbacks: CanvasStageCallbacks, input: StagePointerInput): void {
    const drag = this.slice!;
    const { cell, canvas } = input;
    if (
      Math.abs(canvas.x - drag.startCanvas.x) >= dragThreshold ||
      Math.abs(canvas.y - drag.startCanvas.y) >= dragThreshold
    ) {
      drag.moved = true;
    }
    if (drag.kind === 'create') {
      if (drag.moved) this.setDrafts({ slice: cellRectBetween(drag.startCell, cell) });
    } else if (drag.kind === 'resize') {
      callbacks.onUpdateSlice?.(drag.id!, resizeCellRect(drag.startRect, drag.handle!, cell));
    } else {
      const dx = cell.x - drag.startCell.x;
      const dy = cell.y - drag.startCell.y;
      callbacks.onUpdateSlice?.(drag.id!, { x: drag.startRect.x + dx, y: drag.startRect.y + dy });
    }
  }

  private dragWand(callbacks: CanvasStageCallbacks, input: StagePointerInput): void {
    const wand = this.wand!;
    const distance = Math.hypot(input.client.x - wand.client.x, input.client.y - wand.client.y);
    if (distance < wandDragStart && !wand.dragging) return;
    wand.dragging = true;
    callbacks.onWandPreview?.(wand.cell.x, wand.cell.y, wand.mode, Math.round(distance - wandDragStart));
  }

  private followSelectionDrag(view: StagePointerView, input: StagePointerInput): void {
    const drag = this.drafts.selectionDrag!;
    if (drag.kind === 'rect') {
      const current = clampCell(input.cell, view.width, view.height);
      if (!sameCell(current, drag.current)) this.setDrafts({ selectionDrag: { ...drag, current } });
    } else if (drag.straight) {
      this.setDrafts({ selectionDrag: { ...drag, tip: input.canvas } });
    } else {
      this.setDrafts({ selectionDrag: { ...drag, points: [...drag.points, input.canvas] } });
    }
  }

  // ── Release over the canvas ─────────────────────────────────────────────

  release(input: StagePointerInput): void {
    const { view, callbacks } = this.source();
    const lasso = this.drafts.lasso;
    if (lasso && !lasso.clickMode) {
      this.finishLasso(view, callbacks, [...lasso.points, this.constrainedEnd(lasso)]);
    }
    if (this.slice) {
      const drag = this.slice;
      this.slice = null;
      if (drag.kind === 'create' && drag.moved && this.drafts.slice) callbacks.onCreateSlice?.(this.drafts.slice);
      if (this.drafts.slice) this.setDrafts({ slice: null });
    }
    this.symmetryDrag = false;
    if (this.drafts.shape) return;
    this.releaseWand(callbacks, input.cell);
    this.pendingMove = null;
    if (this.pendingSelectionMove) {
      this.pendingSelectionMove = null;
      callbacks.onClearSelection?.();
    }
    this.floatingDrag = null;
    if (this.drafts.selectionDrag) this.finishSelectionDrag(view, callbacks);
    this.eyedropping = false;
    this.endStroke();
  }

  private releaseWand(callbacks: CanvasStageCallbacks, cell: Point): void {
    const wand = this.wand;
    if (!wand) return;
    this.wand = null;
    if (wand.dragging) callbacks.onWandPreviewCommit?.();
    else if (sameCell(cell, wand.cell)) callbacks.onSelectSimilar?.(cell.x, cell.y, wand.mode);
  }

  private constrainedEnd(lasso: LassoDraft): Point {
    const last = lasso.points[lasso.points.length - 1];
    const end = constrainedSegment('line', last, lasso.cursor, { constrain: lasso.constrain, fromCenter: false }, null);
    return { x: end.x1, y: end.y1 };
  }

  private finishLasso(view: StagePointerView, callbacks: CanvasStageCallbacks, points: readonly Point[]): void {
    this.setDrafts({ lasso: null });
    if (view.tool === 'lasso-fill') {
      callbacks.onDrawPolygon?.(points, true);
      return;
    }
    const polygon = cellCentresPolygon(points, view.pixelSize);
    const cells = cellsInsidePolygon(polygon, view.pixelSize, view.width, view.height);
    callbacks.onSelectionChange?.(combineSelection(view.selection, cells, view.selectionMode));
  }

  private finishSelectionDrag(view: StagePointerView, callbacks: CanvasStageCallbacks): void {
    const drag = this.drafts.selectionDrag!;
    this.setDrafts({ selectionDrag: null });
    callbacks.onSelectionChange?.(combineSelection(view.selection, selectionDragCells(drag, view), drag.mode));
  }

  // ── Leaving the canvas ──────────────────────────────────────────────────

  leave(): void {
    const { view, callbacks } = this.source();
    this.hoverCell = null;
    this.hoverCanvas = null;
    if (this.slice) {
      this.slice = null;
      if (this.drafts.slice) this.setDrafts({ slice: null });
    }
    this.symmetryDrag = false;
    if (this.drafts.shape) return;
    this.pendingMove = null;
    this.pendingSelectionMove = null;
    if (this.wand?.dragging) callbacks.onWandPreviewCancel?.();
    this.wand = null;
    if (this.floatingDrag) return;
    if (this.drawing && !view.tile) this.endStroke();
  }

  // ── The whole window ────────────────────────────────────────────────────

  /** A mouse move anywhere; `overCanvas` when the canvas's own handler saw it too. */
  windowMove(input: StagePointerInput, overCanvas: boolean): void {
    const { view, callbacks } = this.source();
    const { keys } = input;
    const clamped = clampCell(input.cell, view.width, view.height);
    const { shape, polyline, lasso, iso, gradient } = this.drafts;
    if (shape) this.setDrafts({ shape: { ...shape, cursor: clamped, constrain: keys.shift, fromCenter: keys.alt } });
    if (polyline) this.setDrafts({ polyline: { ...polyline, cursor: clamped, constrain: keys.shift } });
    if (lasso?.clickMode) this.setDrafts({ lasso: { ...lasso, cursor: clamped, constrain: keys.shift } });
    if (iso) {
      if (iso.height === null) this.setDrafts({ iso: { ...iso, cursor: input.cell } });
      else this.setDrafts({ iso: { ...iso, height: Math.max(1, iso.releaseY - input.cell.y) } });
    }
    if (gradient) this.setDrafts({ gradient: { ...gradient, cursor: clamped, constrain: keys.shift } });
    if (overCanvas) return;
    if (this.floatingDrag) {
      callbacks.onFloatingMove?.(input.cell.x - this.floatingDrag.dx, input.cell.y - this.floatingDrag.dy);
      return;
    }
    if (this.drafts.selectionDrag) {
      this.followSelectionDrag(view, input);
      return;
    }
    if (this.drawing && view.tile) callbacks.onPixelDraw?.(input.cell.x, input.cell.y, this.erasing, keys.alt);
  }

  /** A mouse button released anywhere, after the canvas's own handler when it was over the canvas. */
  windowUp(input: StagePointerInput, overCanvas: boolean): void {
    const { view, callbacks } = this.source();
    const { shape, iso, gradient } = this.drafts;
    const left = input.button === 0;
    if (shape && left) {
      const kind = shapeTools.get(view.tool)?.shape ?? 'line';
      const segment = constrainedSegment(kind, shape.anchor, shape.cursor, shape, view.isoSnap);
      this.setDrafts({ shape: null });
      callbacks.onDrawShape?.(segment.x0, segment.y0, segment.x1, segment.y1, segment.isoPattern);
    }
    if (iso && iso.height === null && left) this.setDrafts({ iso: { ...iso, height: 1, releaseY: input.cell.y } });
    if (gradient && left) {
      const segment = constrainedSegment('line', gradient.anchor, gradient.cursor, { constrain: gradient.constrain, fromCenter: false }, null);
      this.setDrafts({ gradient: null });
      if (segment.x0 !== segment.x1 || segment.y0 !== segment.y1) {
        callbacks.onDrawGradient?.(segment.x0, segment.y0, segment.x1, segment.y1);
      }
    }
    this.eyedropping = false;
    this.floatingDrag = null;
    if (overCanvas) return;
    if (this.drafts.selectionDrag) this.finishSelectionDrag(view, callbacks);
    if (view.tile) this.endStroke();
  }

  /**
   * A mouse button pressed anywhere, before anything else sees it. A right press ends the open
   * draft (and keeps the menu that follows shut); a left press commits an iso solid's height, or,
   * outside everything that shields the stage, what is still floating, transformed or armed.
   */
  windowDown(input: StagePointerInput, shielded: boolean): void {
    const { view, callbacks } = this.source();
    const { shape, polyline, lasso, iso, gradient } = this.drafts;
    if (input.button === 2) {
      if (shape || iso || gradient) {
        this.setDrafts({ shape: null, iso: null, gradient: null });
        this.suppressMenu = true;
      }
      if (polyline) {
        this.setDrafts({ polyline: null });
        this.suppressMenu = true;
      }
      if (lasso?.clickMode) {
        this.finishLasso(view, callbacks, lasso.points);
        this.suppressMenu = true;
      }
      return;
    }
    if (input.button !== 0) return;
    if (iso && iso.height !== null) {
      this.isoPressIgnored = true;
      this.setDrafts({ iso: null });
      const ratio = isoRatioFor(view.isoRatio.ratioW, view.isoRatio.ratioH);
      if (iso.key === view.isoDraftKey && ratio) {
        callbacks.onDrawIsoShape?.(isoSolidSpec(view.isoShapeKind, iso, ratio, view.isoChamfer));
      }
      return;
    }
    const pending = view.transformOpen || view.floating !== null || (view.tool === 'move' && view.moveArmed);
    if (!pending || view.modalOpen || shielded) return;
    if (view.transformOpen) callbacks.onCommitTransform?.();
    else if (view.floating) {
      if (insideFloating(view.floating, input.cell)) {
        this.floatingDrag = { dx: input.cell.x - view.floating.x, dy: input.cell.y - view.floating.y };
      } else callbacks.onCommitFloating?.();
    } else callbacks.onDisarmMoveTarget?.();
  }

  /** A key pressed or released anywhere; true when a draft or drag took it. */
  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    const { view, callbacks } = this.source();
    this.keys = keys;
    const draftKey = key as DraftKey;
    const { shape, polyline, lasso, iso, gradient, selectionDrag } = this.drafts;
    if (shape) {
      if (draftKey === 'Escape' && down) return this.drop({ shape: null });
      if (draftKey === 'Shift' || draftKey === 'Alt') {
        this.setDrafts({ shape: { ...shape, constrain: keys.shift, fromCenter: keys.alt } });
        return true;
      }
    }
    if (polyline) {
      if ((draftKey === 'Escape' || draftKey === 'Enter') && down) return this.drop({ polyline: null });
      if (draftKey === 'Shift') {
        this.setDrafts({ polyline: { ...polyline, constrain: keys.shift } });
        return true;
      }
    }
    if (lasso?.clickMode) {
      if (!down && draftKey !== 'Shift') return false;
      if (draftKey === 'Enter') {
        this.finishLasso(view, callbacks, lasso.points);
        return true;
      }
      if (draftKey === 'Escape') return this.drop({ lasso: null });
      if (draftKey === 'Backspace') {
        const points = lasso.points.slice(0, -1);
        return this.drop({ lasso: points.length > 0 ? { ...lasso, points } : null });
      }
      if (draftKey === 'Shift') {
        this.setDrafts({ lasso: { ...lasso, constrain: keys.shift } });
        return true;
      }
    }
    if (lasso && !lasso.clickMode && draftKey === 'Alt') {
      if (down && !lasso.straight) {
        const last = lasso.points[lasso.points.length - 1];
        return this.drop({ lasso: { ...lasso, straight: true, cursor: last, constrain: keys.shift } });
      }
      if (!down && lasso.straight) {
        return this.drop({ lasso: { ...lasso, points: [...lasso.points, this.constrainedEnd(lasso)], straight: false } });
      }
    }
    if (iso && draftKey === 'Escape' && down) return this.drop({ iso: null });
    if (gradient) {
      if (draftKey === 'Escape' && down) return this.drop({ gradient: null });
      if (draftKey === 'Shift') return this.drop({ gradient: { ...gradient, constrain: keys.shift } });
    }
    if (this.slice && draftKey === 'Escape' && down) {
      const drag = this.slice;
      this.slice = null;
      if (drag.kind !== 'create') callbacks.onUpdateSlice?.(drag.id!, drag.startRect);
      this.setDrafts({ slice: null });
      return true;
    }
    if (selectionDrag) return this.selectionDragKey(selectionDrag, draftKey, down, keys);
    return false;
  }

  private selectionDragKey(drag: SelectionDragDraft, key: DraftKey, down: boolean, keys: PointerModifiers): boolean {
    if (drag.kind === 'rect') {
      if (key !== 'Shift' && key !== 'Alt') return false;
      return this.drop({ selectionDrag: { ...drag, constrain: keys.shift, fromCenter: keys.alt } });
    }
    if (key !== 'Alt' || this.lassoAltAtStart) return false;
    if (down && !drag.straight) return this.drop({ selectionDrag: { ...drag, straight: true, tip: null } });
    if (!down && drag.straight) {
      const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
      return this.drop({ selectionDrag: { ...drag, points, straight: false, tip: null } });
    }
    return false;
  }

  /** Applies a change of the drafts that a key asked for; the key is taken. */
  private drop(patch: Partial<StageDrafts>): true {
    this.setDrafts(patch);
    return true;
  }

  /** A double click near a chosen symmetry axis puts the axes back in the middle. */
  doubleClick(input: StagePointerInput): void {
    const { view, callbacks } = this.source();
    if (!nearChosenSymmetryAxis(view.symmetry, view.width, view.height, input.canvas, view.pixelSize)) return;
    this.symmetryDrag = false;
    callbacks.onSymmetryCenterReset?.();
  }

  private setDrafts(patch: Partial<StageDrafts>): void {
    this.drafts = { ...this.drafts, ...patch };
    this.reportDraftStages();
    this.onDraftsChange(this.drafts);
  }

  private reportDraftStages(): void {
    const { view, callbacks } = this.source();
    const iso = this.drafts.iso;
    const isoStage = iso ? (iso.height === null ? 'base' : 'height') : null;
    if (isoStage !== this.reportedIsoStage) {
      this.reportedIsoStage = isoStage;
      callbacks.onIsoStageChange?.(isoStage);
    }
    const bounds = this.drafts.selectionDrag ? selectionDraftBounds(this.drafts.selectionDrag, view) : null;
    const size = bounds ? `${bounds.w}x${bounds.h}` : null;
    if (size !== this.reportedDragSize) {
      this.reportedDragSize = size;
      callbacks.onSelDragBounds?.(bounds && { w: bounds.w, h: bounds.h });
    }
  }
}

function rectOf(slice: Slice): Rect {
  return { x: slice.x, y: slice.y, w: slice.w, h: slice.h };
}

/** The cells a finished selection drag selects. */
function selectionDragCells(drag: SelectionDragDraft, view: StagePointerView): SelectionSet {
  if (drag.kind === 'lasso') {
    const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
    return cellsInsidePolygon(points, view.pixelSize, view.width, view.height);
  }
  const cells: SelectionSet = new Set();
  const rect = selectionDragRect(drag, view.width, view.height);
  if (!rect) return cells;
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    for (let x = rect.x; x < rect.x + rect.w; x++) cells.add(pixelKey(x, y));
  }
  return cells;
}

/** The cells a selection drag spans: the clamped rectangle, or the bounds of the lasso's points. */
export function selectionDraftBounds(drag: SelectionDragDraft, view: { width: number; height: number; pixelSize: number }): Rect | null {
  if (drag.kind === 'rect') return selectionDragRect(drag, view.width, view.height);
  const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
  if (points.length === 0) return null;
  let left = Number.POSITIVE_INFINITY;
  let top = Number.POSITIVE_INFINITY;
  let right = Number.NEGATIVE_INFINITY;
  let bottom = Number.NEGATIVE_INFINITY;
  for (const point of points) {
    const x = Math.min(view.width - 1, Math.floor(point.x / view.pixelSize));
    const y = Math.min(view.height - 1, Math.floor(point.y / view.pixelSize));
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  }
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
