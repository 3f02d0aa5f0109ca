import type { PuppetPin, Quad } from '../core/document/deformer';
import type { MeshData } from '../editor/transformActions';
import type { Point } from '../core/document/point';
import type { Easing } from '../core/document/tweenSpan';
import type { CanvasResizeDraft } from './canvasResizeDrag';

/**
 * What the stage needs to show the overlay of an edit waiting for Apply or Cancel (a transform, a
 * warp, a path, a canvas resize) and the callbacks its handles report through. An overlay shows
 * only while its inputs and its callbacks are given.
 */
export interface SessionOverlayProps {
  /** The free transform's quad and pivot while one is open. */
  transformCorners?: Quad | null;
  transformPivot?: Point | null;
  onTransformCornersChange?: (corners: Quad) => void;
  onTransformPivotChange?: (x: number, y: number) => void;
  /** A drag that changes the deformation starts: the next change keeps one undo checkpoint. */
  onWarpEditStart?: () => void;
  /** The move tool's frame turns into a free transform; false when nothing could be taken. */
  onMoveFrameActivate?: () => boolean;
  /** The move frame's handles hide while a move is pending or floating pixels are dragged. */
  moveFrameHandles?: boolean;
  /** The new canvas rectangle of a resize waiting for Apply. */
  canvasResizeDraft?: CanvasResizeDraft | null;
  onCanvasResizeDraftChange?: (draft: CanvasResizeDraft) => void;
  /** A puppet warp's pins. */
  puppetPins?: readonly PuppetPin[] | null;
  onAddPin?: (x: number, y: number) => void;
  onMovePin?: (index: number, x: number, y: number) => void;
  /** A mesh or Bézier mesh being warped. */
  meshData?: MeshData | null;
  onMoveAnchors?: (moves: { index: number; x: number; y: number }[]) => void;
  onMoveHandle?: (edgeType: 'h' | 'v', edgeIndex: number, which: 'h1' | 'h2', x: number, y: number) => void;
  onSplitEdge?: (edgeType: 'h' | 'v', edgeIndex: number, t: number) => void;
  onDeleteLine?: (edgeType: 'h' | 'v', edgeIndex: number) => void;
  /** The reference picture's frame is being moved or scaled (with the `underlay` it frames). */
  underlayAdjust?: boolean;
  onUnderlayRect?: (rect: { x: number; y: number; w: number; h: number }) => void;
  onUnderlayDone?: () => void;
  /** The open path tween. */
  pathOverlay?: { points: readonly Point[]; smooth: boolean; closed: boolean; easing: Easing; steps: number } | null;
  onPathAddPoint?: (x: number, y: number) => void;
  onPathMovePoint?: (index: number, x: number, y: number) => void;
  onPathRemoveLast?: () => void;
}
