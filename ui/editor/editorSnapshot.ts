import type { Easing } from '../core/document/tweenSpan';
import type { HexColor } from '../core/document/color';
import type { DeformerKind } from '../core/document/deformer';
import type { DocMeta } from '../core/document/docMeta';
import type { PlayDirection } from '../core/document/frameTag';
import type { LayerOutline } from '../core/document/layer';
import type { PaletteCell } from '../core/document/palette';
import type { RampCycle } from '../core/document/ramp';
import type { Rect } from '../core/document/rect';
import type { SampledPicture } from '../core/raster/sampledFrame';
import type { SelectionMask } from '../core/document/savedSelection';
import type { Slice } from '../core/document/slice';
import type { TweenKind } from '../core/document/tweenSpan';

/**
 * A cel's picture as views draw it: a copy of its palette slots, which later
 * edits never reach, and the palette (hex texts, slot 0 "transparent") they
 * are drawn with.
 */
export interface SnapshotImage {
  readonly pixels: Uint8Array;
  readonly palette: readonly HexColor[];
}

export interface CanvasSize {
  readonly width: number;
  readonly height: number;
}

/** Where and when a part layer places its part, as the layer panel shows it. */
export interface PlacementRow {
  readonly clipId: string;
  /** "?" when the part is gone. */
  readonly clipName: string;
  /** Lower and higher frame index of the placement's end frames; both -1 when either end frame is gone. */
  readonly from: number;
  readonly to: number;
  readonly phase: number;
  readonly repeat: 'loop' | number;
  readonly x: number;
  readonly y: number;
  readonly easing: Easing;
  readonly hasPath: boolean;
  /** Frames of the part; 0 when it is gone. */
  readonly clipFrames: number;
  /** Frames of the span whose duration differs from the part frame shown there. */
  readonly durationMismatch: number;
}

/** One layer as the layer panel lists it; optional fields are present only when they apply. */
export interface LayerRow {
  readonly id: string;
  readonly name: string;
  readonly visible: boolean;
  readonly kind?: 'group' | 'clip';
  readonly placement?: PlacementRow;
  readonly parentId?: string;
  readonly collapsed?: true;
  readonly label?: string;
  readonly locked?: true;
  readonly alphaLocked?: true;
  readonly clipped?: true;
  /** A layer below it with the same parent is not clipped, so clipping it would show something. */
  readonly canClip?: true;
  readonly outline?: LayerOutline;
  readonly opacity: number;
}

/** Why the active frame stacks its layers otherwise than the document. */
export interface LayerOrderRule {
  /** The frame whose declared order rules the active frame. */
  readonly frameIndex: number;
  readonly movedLayerIds: readonly string[];
}

export interface FrameRow {
  readonly id: string;
  readonly durationMs: number;
  readonly hasLayerOrder: boolean;
}

export interface TweenRow {
  readonly id: string;
  readonly layerId: string;
  /** The span's frames in frame order, its start frame included. */
  readonly frameIds: readonly string[];
  readonly easing: Easing;
  readonly kind: TweenKind;
}

export interface TagRow {
  readonly id: string;
  readonly name: string;
  /** Frame indices of the tag's two end frames, as the tag holds them. */
  readonly from: number;
  readonly to: number;
  readonly direction: PlayDirection;
  readonly color: string;
}

export interface ClipRow {
  readonly id: string;
  readonly name: string;
  readonly width: number;
  readonly height: number;
  readonly frames: number;
  /** How many part layers, in the document and in every part, place it. */
  readonly usedBy: number;
  /** The part's first frame flattened to palette slots; null when it is empty or has no frame. */
  readonly thumb: SnapshotImage | null;
}

export interface DeformerRow {
  readonly id: string;
  readonly name: string;
  readonly kind: DeformerKind;
}

export interface VariantRow {
  readonly id: string;
  readonly name: string;
  /** How many slots it overrides. */
  readonly overrides: number;
}

export interface RampRow {
  readonly id: string;
  readonly name: string;
  readonly indices: readonly number[];
  /** The colour each index shows, the active variant applied. */
  readonly colors: readonly HexColor[];
  readonly cycle: RampCycle | null;
}

export interface SavedSelectionRow {
  readonly id: string;
  readonly name: string;
  readonly mask: SelectionMask;
}

/**
 * Everything the stage, the layer list, the timeline and the palette panel
 * draw, rebuilt after every change. Nothing in it is changed afterwards, and
 * every image, composite, crop, placement render and part thumbnail whose
 * content did not change is the very object of the previous snapshot, so a
 * view can skip redrawing by comparing identities.
 */
export interface EditorSnapshot {
  /** In the active frame's stacking order. */
  readonly layers: readonly LayerRow[];
  readonly layerOrderRule: LayerOrderRule | null;
  /** The active frame as shown (RGBA); the empty composite when the frame is gone. */
  readonly compositePixels: Uint8Array;
  /**
   * Any frame as shown, worked out on first request and kept until its cels
   * change; the empty composite for a frame that is gone. It answers from the
   * latest build.
   */
  readonly compositeOf: (frameId: string) => Uint8Array;
  /**
   * Any frame as shown, reduced by nearest pixels to at most `longest` pixels on its longer side
   * (a smaller canvas as it is); the same object until the frame may look otherwise.
   */
  readonly previewOf: (frameId: string, longest: number) => SampledPicture;
  /**
   * Changes with every build after which some frame may look otherwise (its cels, the layers, the
   * colours or the size changed), and only then: a frame switch or a playback step keeps it.
   */
  readonly compositeRevision: number;
  readonly canvasSize: CanvasSize;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly deformers: readonly DeformerRow[];
  readonly frames: readonly FrameRow[];
  /** Cel key → its picture, null for an empty one; part layers show the part they place. */
  readonly cels: ReadonlyMap<string, SnapshotImage | null>;
  /** Layer id → the bounds of its pixels over all frames, null when it has none. */
  readonly layerCrops: ReadonlyMap<string, Rect | null>;
  /** Cel key → "g" and the number of its group, for cels sharing an image with other frames of their layer. */
  readonly celLinks: ReadonlyMap<string, string>;
  readonly tweens: readonly TweenRow[];
  readonly tags: readonly TagRow[];
  readonly clips: readonly ClipRow[];
  /** The colours shown, the active variant applied; slot 0 "transparent". */
  readonly palette: readonly HexColor[];
  readonly paletteBase: readonly HexColor[];
  readonly paletteOverrides: readonly boolean[];
  readonly variants: readonly VariantRow[];
  readonly activeVariantId: string | null;
  readonly paletteNames: readonly (string | null)[];
  readonly palettePositions: readonly (PaletteCell | null)[];
  readonly paletteGridCols: number;
  readonly paletteGridRows: number | null;
  readonly ramps: readonly RampRow[];
  readonly slices: readonly Slice[];
  readonly selections: readonly SavedSelectionRow[];
  readonly meta: DocMeta;
}

/** The views of the latest snapshot that the editor offers as its own. */
export const snapshotViewMembers = [
  'layers',
  'frames',
  'cels',
  'layerCrops',
  'celLinks',
  'compositeRevision',
  'canvasSize',
  'canUndo',
  'canRedo',
  'tweens',
  'clips',
  'deformers',
  'tags',
  'layerOrderRule',
  'palette',
  'paletteBase',
  'paletteOverrides',
  'paletteNames',
  'palettePositions',
  'paletteGridCols',
  'paletteGridRows',
  'variants',
  'activeVariantId',
  'ramps',
  'slices',
  'selections',
] as const satisfies readonly (keyof EditorSnapshot)[];
