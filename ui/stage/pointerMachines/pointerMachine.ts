import type { Symmetry, TileMode } from '../../core/document/document';
import type { Point } from '../../core/document/point';
import type { SelectionMode } from '../../core/document/selectionSet';
import type { Slice } from '../../core/document/slice';
import type { IsoShapeKind } from '../../core/raster/normalizeIsoShape';
import type { FloatingPixels } from '../../editor/pixelBlocks';
import type { LassoMode } from '../../editor/toolPreferences';
import type { CanvasStageCallbacks } from '../canvasStageProps';
import type { IsoSnapRule } from '../constrainedSegment';
import type { PointerModifiers } from '../pointerModifiers';
import type { StageDrafts } from '../toolDrafts';

/** How far (canvas pixels, on either axis) a press must travel before a move or a new slice begins. */
export const dragThreshold = 4;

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

/** What every machine may reach: the view and callbacks of the moment, and the drafts the stage paints. */
export interface PointerMachineContext {
  source(): { view: StagePointerView; callbacks: CanvasStageCallbacks };
  drafts(): StageDrafts;
  setDrafts(patch: Partial<StageDrafts>): void;
}

/**
 * One tool family's handling of the pointer: a small state machine that goes from idle to pressing
 * (the button is down, nothing moved yet) to dragging, and back to idle when its gesture is done
 * (committed through a callback) or cancelled (Escape, a right press, the pointer leaving). What it
 * shows meanwhile is its draft in the stage's drafts; everything else it keeps to itself.
 *
 * `press` comes only when the dispatcher sends a left press on the canvas here. Every other event
 * goes to every machine, and each acts only on a gesture or draft of its own; a handler that answers
 * true took the event, and the machines after it do not see it.
 */
export interface PointerMachine {
  press?(input: StagePointerInput): void;
  /** A press of another button on the canvas, for the machine of the current tool. */
  pressOtherButton?(input: StagePointerInput): void;
  /** A move over the canvas. */
  move?(input: StagePointerInput): boolean;
  /** While this machine's drag takes the moves, the hover and the held keys stay as they were at its press. */
  readonly keepsHoverWhileDragging?: boolean;
  /** The button released over the canvas. */
  release?(input: StagePointerInput): void;
  /** The pointer left the canvas. */
  leave?(): void;
  /** A move anywhere in the window; `overCanvas` when `move` saw it too. */
  windowMove?(input: StagePointerInput, overCanvas: boolean): void;
  /** A button released anywhere, after `release` when it was over the canvas. */
  windowUp?(input: StagePointerInput, overCanvas: boolean): void;
  /** A right press anywhere ends the machine's open draft; true when there was one (the menu that follows stays shut). */
  endDraft?(): boolean;
  /** A left press anywhere, before the canvas sees it; true when it committed the machine's draft and nothing else may take it. */
  pressAnywhere?(input: StagePointerInput): boolean;
  /** A key pressed or released anywhere; true when the machine's draft or drag took it. */
  key?(key: string, down: boolean, keys: PointerModifiers): boolean;
  /** After every render: a draft that no longer belongs to the tool or the view is dropped. */
  sync?(view: StagePointerView, toolChanged: boolean): void;
}
