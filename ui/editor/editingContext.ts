import type { CelImage } from '../core/document/pixelCommands';
import type { HexColor } from '../core/document/color';
import type { Document } from '../core/document/document';
import type { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import type { Op } from '../core/ops/op';
import type { OpResult } from '../core/ops/opResult';
import type { EditingState } from './editingState';
import type { InkNoticeKind, MoveFeedback } from './editorFeedback';
import type { EditorSnapshot } from './editorSnapshot';
import type { SelectionMaskView } from './selectionMask';
import type { ToolPreferences } from './toolPreferences';

/**
 * What the editor's action families reach of the editor: its state, the
 * attached document and the ways to change it. The editor makes one and hands
 * it to each family, so that a family's members stay in a file of their own.
 */
export interface EditingContext {
  readonly state: EditingState;
  /** The attached history and its document. */
  readonly history: History;
  readonly document: Document;
  readonly snapshot: EditorSnapshot;
  readonly activeLayerId: string;
  readonly activeFrameId: string;
  setActiveLayer(layerId: string): void;
  setActiveFrame(frameId: string): void;
  readonly selectedLayerIds: readonly string[];
  readonly currentTool: string;
  setCurrentTool(toolId: string): void;
  /** Whether a transform session is open. */
  readonly transforming: boolean;
  /** The current and background colours as painting writes them: base colours while a variant is shown. */
  paintColors(): { fg: HexColor; bg: HexColor };
  /** The current and background colours as chosen. */
  drawingColors(): { fg: HexColor; bg: HexColor };
  /** Sets the current and background colours together. */
  setDrawingColors(fg: HexColor, bg: HexColor): void;
  readonly preferences: ToolPreferences;
  /** Sets a tool preference and keeps it for the next start. */
  setPreference<Name extends keyof ToolPreferences>(name: Name, value: ToolPreferences[Name]): void;
  /** The live selection as a mask of the canvas, made once per selection and canvas size. */
  selectionMask(): SelectionMaskView | null;
  readonly moveFeedback: MoveFeedback;
  inkNotice(kind: InkNoticeKind): void;
  /** Records an open stroke as its own step. */
  endStroke(): void;
  /** Puts a lifted move back without a step; false when none is pending. */
  foldMoveSession(): boolean;
  /** Runs an op; on success the active layer and frame are re-validated and the view refreshed. */
  runOp(op: Op): OpResult;
  /** Runs a drawing op; the view is refreshed only when it changed pixels. */
  runDrawingOp(op: Op): OpResult;
  /**
   * Records pixels already written into a cel as one step and refreshes the view; `createdCel` is
   * the cel the edit had to make, which undo takes away again.
   */
  recordPixels(
    layerId: string,
    frameId: string,
    indices: ArrayLike<number>,
    before: ArrayLike<number>,
    after: ArrayLike<number>,
    createdCel?: CelImage,
  ): void;
  /** Records a prepared step on the document's history; the active layer and frame are re-validated and the view refreshed. */
  runCommand(command: HistoryCommand): void;
  /** The number of the next new layer's name: above every number given before and the layer count. */
  nextLayerNumber(): number;
  /** Records a step whose do already ran and refreshes the view. */
  pushApplied(command: HistoryCommand): void;
  /** Shows pixels an open stroke wrote, at the next animation frame. */
  showStrokePixels(): void;
  /** Shows palette colours changed in place (composite and palette view only), at the next animation frame. */
  showPaletteColors(): void;
  /** Drops a palette-colour view update still waiting for its animation frame. */
  cancelPaletteColors(): void;
  /** Rebuilds the snapshot after a change of the document, then tells subscribers. */
  refresh(): void;
  /** Tells subscribers of a change outside the document. */
  notify(): void;
}
