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
import type { ShapeDither } from './draftCells';
import type { BaseGridSpec } from './guideLines';
import type { TerrainBase } from './paintGuides';
import type { TextPreview } from './paintTextPreview';
import type { GradientSpec } from './paintToolDrafts';
import type { PartUnderlay, StageUnderlay } from './underlays';

/**
 * What the root hands the stage: the pictures it paints (as functions, read when it paints), the
 * view and the tool's state, and the callbacks through which navigation leaves it. Everything but
 * the picture, the canvas size and the tool is optional.
 */
export interface CanvasStageProps {
  /** The active frame as shown (RGBA, W·H·4 bytes). */
  pixels: () => Uint8Array;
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
  /** The cell under the pointer while it is over the canvas, else null. */
  onHover?: (cell: Point | null) => void;
}
