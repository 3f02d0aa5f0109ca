import type { RefObject } from 'react';
import type { HexColor } from '../core/document/color';
import type { Symmetry, TileMode } from '../core/document/document';
import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';
import type { SelectionMode } from '../core/document/selectionSet';
import type { Slice } from '../core/document/slice';
import type { BrushSpec } from '../core/raster/brushDefinition';
import type { IsoShapeKind } from '../core/raster/normalizeIsoShape';
import type { CanvasSize } from '../editor/editorSnapshot';
import type { IsoFaces } from '../editor/isoFaces';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { LassoMode } from '../editor/toolPreferences';
import type { ShapeDither } from './draftCells';
import type { BaseGridSpec } from './guideLines';
import type { TerrainBase } from './paintGuides';
import type { TextPreview } from './paintTextPreview';
import type { GradientSpec } from './paintToolDrafts';
import type { IsoSolidSpec } from './isoSolidGeometry';
import type { SessionOverlayProps } from './sessionOverlayProps';
import type { PartUnderlay, StageUnderlay } from './underlays';

/** A rectangle's position or size to change. */
export type RectPatch = Partial<Rect>;

/**
 * How edits leave the stage: each pointer-driven edit calls one of these, which the root wires to
 * an editor action; the stage records nothing itself and reads back only the lifted position of a
 * move and whether a move target was armed.
 */
export interface CanvasStageCallbacks {
  onPixelDraw?: (x: number, y: number, erase: boolean, alt: boolean) => void;
  onStrokeStart?: (lineFromLast: boolean) => void;
  onStrokeEnd?: () => void;
  onFill?: (x: number, y: number) => void;
  onEyedrop?: (x: number, y: number) => void;
  onScreenEyedrop?: () => void;
  onDrawShape?: (x0: number, y0: number, x1: number, y1: number, isoPattern: readonly number[] | null) => void;
  onDrawPolygon?: (points: readonly Point[], filled: boolean) => void;
  onDrawGradient?: (x0: number, y0: number, x1: number, y1: number) => void;
  onDrawIsoShape?: (solid: IsoSolidSpec) => void;
  onIsoRatioUnsupported?: () => void;
  onIsoStageChange?: (stage: 'base' | 'height' | null) => void;
  onTextStamp?: (x: number, y: number) => void;
  onTextDraftChange?: (text: string) => void;
  onSelectionChange?: (selection: Set<string> | null) => void;
  onSelectSimilar?: (x: number, y: number, mode: SelectionMode) => void;
  onWandPreview?: (x: number, y: number, mode: SelectionMode, tolerance: number) => void;
  onWandPreviewCommit?: () => void;
  onWandPreviewCancel?: () => void;
  onClearSelection?: () => void;
  /** Lifts pixels and returns where the floating pixels' top-left lies, or nothing when there is nothing to lift. */
  onBeginMove?: (x: number, y: number, pickLayer: boolean, allLayers?: boolean) => Point | null;
  onBeginCopyDrag?: () => Point | null;
  onArmMoveTarget?: (x: number, y: number, pick: boolean) => boolean;
  onDisarmMoveTarget?: () => void;
  onFloatingMove?: (x: number, y: number) => void;
  onCommitFloating?: () => void;
  onCancelFloating?: () => void;
  onSymmetryCenterMove?: (ax2: number, by2: number) => void;
  onSymmetryCenterReset?: () => void;
  onCreateSlice?: (rect: Rect) => void;
  onUpdateSlice?: (sliceId: string, patch: RectPatch) => void;
  onSelectSlice?: (sliceId: string | null) => void;
  onCommitTransform?: () => void;
  onSelDragBounds?: (size: { w: number; h: number } | null) => void;
}

/** The commands of the canvas's and the margin's context menus, and what they show. */
export interface CanvasStageMenuProps {
  onCopy?: () => void;
  onCut?: () => void;
  onLayerViaCopy?: () => void;
  onLayerViaCut?: () => void;
  onFillSelection?: () => void;
  onDeleteSelection?: () => void;
  onTrimLayerToSelection?: () => void;
  onCropToSelection?: () => void;
  onCreateSliceFromSelection?: () => void;
  onNewBrushFromSelection?: () => void;
  onPaste?: () => void;
  onPasteImage?: () => void;
  onInvertSelection?: () => void;
  onOpenCanvasSize?: () => void;
  onBeginCanvasResize?: () => void;
  onTrimCanvas?: () => void;
  onCenterContent?: () => void;
  onToggleGrid?: () => void;
  onToggleOnion?: () => void;
  onUnderlayToggle?: () => void;
  onUnderlayAdjustStart?: () => void;
  onUnderlayToWindow?: () => void;
  onUnderlayRemove?: () => void;
  canPaste?: boolean;
  canPasteImage?: boolean;
  showOnion?: boolean;
  underlayMenu?: { visible: boolean } | null;
  /** A canvas-resize draft is open: the margin's menu stays shut. */
  canvasResizeOpen?: boolean;
}

/**
 * What the root hands the stage: the pictures it paints (as functions, read when it paints), the
 * view and the tool's state, and the callbacks through which navigation leaves it. Everything but
 * the picture, the canvas size and the tool is optional.
 */
export interface CanvasStageProps extends CanvasStageCallbacks, CanvasStageMenuProps, SessionOverlayProps {
  /** The active frame as shown (RGBA, W·H·4 bytes). */
  pixels: () => Uint8Array;
  /** Calls the listener when the picture changed alone (an open stroke shown), so the stage paints it again by itself. */
  subscribePixels?: (listener: () => void) => () => void;
  /** The active frame with only the layers tile neighbours repeat, or null for all of them. */
  tilePixels?: (() => Uint8Array | null) | null;
  canvasSize: CanvasSize;
  /** On-screen size of one document pixel, 1..40. */
  pixelSize?: number;
  currentTool: string;
  selection?: ReadonlySet<string> | null;
  selectionMode?: SelectionMode;
  floating?: FloatingPixels | null;
  /** The move tool's frame around what it would move; while shown, floating pixels draw no frame of their own. */
  moveFrame?: Rect | null;
  /** Cells of the highlighted colours ("x,y" keys). */
  colorUsage?: ReadonlySet<string> | null;
  showGrid?: boolean;
  baseGrid?: BaseGridSpec | null;
  terrainBases?: readonly TerrainBase[];
  showIsoGuide?: boolean;
  symmetry?: Symmetry | null;
  tile?: TileMode | null;
  slices?: readonly Slice[];
  showSlices?: boolean;
  selectedSliceId?: string | null;
  /** Composites of the frames before and after the active one, nearest first; null while onion skin is off. */
  onionPrev?: (() => readonly Uint8Array[]) | null;
  onionNext?: (() => readonly Uint8Array[]) | null;
  underlay?: StageUnderlay | null;
  partUnderlay?: PartUnderlay | null;
  currentColor?: HexColor | null;
  brush?: BrushSpec | null;
  shapeDither?: ShapeDither | null;
  shapeOutline?: HexColor | null;
  gradientSpec?: GradientSpec | null;
  textPreview?: TextPreview | null;
  isoShapeKind?: IsoShapeKind;
  isoFaces?: IsoFaces | null;
  isoEdges?: HexColor | null;
  isoChamfer?: number;
  isoSnap?: boolean;
  isoDraftKey?: string;
  /** Raised after every refused edit: the selection shakes red. */
  whiffNonce?: number;
  /** The stage attaches its scroll area here, so that the root can scroll and zoom around a point. */
  scrollHostRef?: RefObject<HTMLElement | null>;
  /** Space is held (pan) or Space with Ctrl or Alt (loupe). */
  spacePan?: boolean;
  spaceZoom?: boolean;
  onZoomStep?: (clientX: number, clientY: number, zoomOut: boolean) => void;
  onZoomScrub?: (anchorX: number, anchorY: number, pixelSize: number) => void;
  onZoomMarquee?: (x0: number, y0: number, x1: number, y1: number) => void;
  /** What a right press with the pen does (setting `pen.rightClick`). */
  penRightClick?: 'menu' | 'eyedropper' | 'eraser';
  lassoFillMode?: LassoMode;
  lassoSelectMode?: LassoMode;
  /** The move tool has armed a layer to move; a press elsewhere disarms it. */
  moveArmed?: boolean;
  /** A free transform is open; a press outside the stage commits it. */
  transformOpen?: boolean;
  /** A modal dialog is open: presses outside the stage commit nothing. */
  modalOpen?: boolean;
  /** The text the text tool's box holds. */
  textDraft?: string;
  /** The cell under the pointer while it is over the canvas, else null. */
  onHover?: (cell: Point | null) => void;
}
