import type { AgentActivity } from './agentActivity';
import type { Clip } from './clip';
import type { Deformer } from './deformer';
import type { DocMeta } from './docMeta';
import type { ExportRecipe } from './exportRecipe';
import type { FrameTag } from './frameTag';
import type { Layer } from './layer';
import type { Palette } from './palette';
import type { Ramp } from './ramp';
import type { SavedSelection } from './savedSelection';
import type { Slice } from './slice';
import type { Terrain } from './terrain';
import type { TweenSpan } from './tweenSpan';

export interface Frame {
  /** Prefix "frame"; made anew when a file is read. */
  id: string;
  durationMs: number;
  /**
   * The full stacking order this frame declares, bottom to top; it rules this
   * frame and every later one up to the next frame that declares one.
   */
  layerOrder?: string[];
}

/** The image of one layer in one frame. */
export interface Cel {
  layerId: string;
  frameId: string;
  /** Prefix "image"; cels with the same image id are linked and share one `pixels` buffer. */
  imageId: string;
  /** Width × height palette slots, row-major; 0 is transparent. */
  pixels: Uint8Array;
}

/** Cels keyed by `celKey` of their layer and frame; a missing entry is a fully transparent image. */
export type CelMap = Map<string, Cel>;

export type SymmetryMirror = 'x' | 'y' | 'd' | 'a';

export interface Symmetry {
  /** Mirror axes in doubled pixel units, so an odd value runs through a pixel centre. */
  ax2: number;
  by2: number;
  /** A subset of "x", "y", "d", "a", in that order. */
  mirrors: SymmetryMirror[];
}

export type TileMode = 'x' | 'y' | 'both';

/** The in-memory document, owned by its history and changed in place. */
export interface Document {
  width: number;
  height: number;
  palette: Palette;
  /** Bottom to top, group-first. */
  layers: Layer[];
  /** In playback order; never empty. */
  frames: Frame[];
  cels: CelMap;
  /** The deformer library. */
  deformers: Deformer[];
  tweens: TweenSpan[];
  tags: FrameTag[];
  ramps: Ramp[];
  slices: Slice[];
  selections: SavedSelection[];
  terrains: Terrain[];
  /** The parts, in list order. */
  clips: Clip[];
  meta: DocMeta;
  symmetry?: Symmetry;
  tile?: TileMode;
  /** Absent until an agent first applied operations. */
  agent?: AgentActivity;
  /** The saved export recipes; absent when there are none. */
  exports?: ExportRecipe[];
}
