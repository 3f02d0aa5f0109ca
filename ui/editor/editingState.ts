import type { SelectionMode, SelectionSet } from '../core/document/selectionSet';
import type { History } from '../core/document/history';
import type { MoveSession } from './moveSession';
import type { OpenStroke } from './openStroke';
import type { FloatingPixels, PixelClipboard } from './pixelBlocks';
import { emptyWarpHistory, type TransformSession, type WarpHistory } from './transformSession';

/** The end of the previous stroke, in the history it was drawn in, for a line continued from it. */
export interface StrokeEnd {
  editor: History;
  x: number;
  y: number;
}

/**
 * What the editor holds about editing besides the document: the selection,
 * the pixels in flight (an open stroke, floating pixels, a lifted move) and
 * the choices the drawing actions read. Shared by the editor and its action
 * families, each of which changes only its own part.
 */
export interface EditingState {
  selection: SelectionSet | null;
  /** How a new selection combines with the one there is. */
  selectionMode: SelectionMode;
  /** The selection from before a similar-colour preview began, while the preview runs. */
  previewBase: { selection: SelectionSet | null } | null;
  floating: FloatingPixels | null;
  /** Pixels copied in this window, shared by every document. */
  pixelClipboard: PixelClipboard | null;
  moveSession: MoveSession | null;
  /** The move tool has picked its target and a press outside commits or disarms it. */
  moveArmed: boolean;
  stroke: OpenStroke | null;
  lastStrokeEnd: StrokeEnd | null;
  /** The ramp that shade ink and ramp gradients use. */
  activeRampId: string | null;
  /** A deformation being edited, and the checkpoints of its own undo history. */
  transform: TransformSession | null;
  warpHistory: WarpHistory;
}

export function initialEditingState(): EditingState {
  return {
    selection: null,
    selectionMode: 'new',
    previewBase: null,
    floating: null,
    pixelClipboard: null,
    moveSession: null,
    moveArmed: false,
    stroke: null,
    lastStrokeEnd: null,
    activeRampId: null,
    transform: null,
    warpHistory: emptyWarpHistory(),
  };
}
