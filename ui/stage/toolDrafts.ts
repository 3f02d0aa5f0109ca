import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';
import type { SelectionMode } from '../core/document/selectionSet';

/*
 * What the drawing tools show while a drag or a click sequence is under way, before anything
 * reaches the document. Pointer dispatch keeps them; the painter draws whichever are present.
 * Positions are cells unless said otherwise.
 */

/** A line, rectangle or ellipse being dragged. */
export interface ShapeDraft {
  anchor: Point;
  cursor: Point;
  constrain: boolean;
  fromCenter: boolean;
}

/** The pending segment of a polyline, from its last vertex to the pointer. */
export interface PolylineDraft {
  anchor: Point;
  cursor: Point;
  constrain: boolean;
}

/** A lasso of the lasso fill or the polygon selection lasso. */
export interface LassoDraft {
  points: readonly Point[];
  cursor: Point;
  /** Vertices are placed by clicks (polygon mode). */
  clickMode: boolean;
  constrain: boolean;
  /** A freehand lasso drawing a straight piece while Alt is held. */
  straight: boolean;
}

/** An iso solid: its base is dragged first, then its height follows the pointer. */
export interface IsoDraft {
  /** Which tab and canvas size the draft was started on. */
  key: string;
  anchor: Point;
  cursor: Point;
  /** Null while the base is dragged. */
  height: number | null;
  releaseY: number;
}

export interface GradientDraft {
  anchor: Point;
  cursor: Point;
  constrain: boolean;
}

/** A selection being dragged out: a rectangle in cells, or a freehand lasso in canvas pixels. */
export type SelectionDragDraft =
  | { kind: 'rect'; mode: SelectionMode; start: Point; current: Point; constrain: boolean; fromCenter: boolean }
  | { kind: 'lasso'; mode: SelectionMode; points: readonly Point[]; straight: boolean; tip: Point | null };

export interface StageDrafts {
  shape: ShapeDraft | null;
  polyline: PolylineDraft | null;
  lasso: LassoDraft | null;
  iso: IsoDraft | null;
  gradient: GradientDraft | null;
  selectionDrag: SelectionDragDraft | null;
  /** A slice being created with the slice tool. */
  slice: Rect | null;
  /** A pen or eraser stroke is being drawn (the pen hides its outline meanwhile). */
  stroking: boolean;
  /** The cell of the open text box, which the text preview follows instead of the pointer. */
  textAnchor: Point | null;
}

/** Nothing under way. */
export const idleDrafts: StageDrafts = {
  shape: null,
  polyline: null,
  lasso: null,
  iso: null,
  gradient: null,
  selectionDrag: null,
  slice: null,
  stroking: false,
  textAnchor: null,
};
