import type { DeformerParams } from './deformer';
import type { DocMeta } from './docMeta';
import type { SymmetryMirror, TileMode } from './document';
import type { ExportRecipe, PartExportMode } from './exportRecipe';
import type { PlayDirection } from './frameTag';
import type { LayerOutline } from './layer';
import type { PaletteCell } from './palette';
import type { RampCycle } from './ramp';
import type { Easing, TweenWave } from './tweenSpan';
import type { HexColor } from './color';
import type { Point } from './point';

/*
 * The `.ulo` record as the writer builds it. Frames and images are named by
 * their position in the lists of the same document or part, layers by id.
 * Every interface lists its keys in the order in which they are written, and
 * an optional key is left out rather than written as null.
 */

export interface PaletteVariantRecord {
  id: string;
  name: string;
  /** One entry per palette slot; null for slot 0 and where the variant keeps the base colour. */
  colors: (HexColor | null)[];
}

export interface FrameRecord {
  durationMs: number;
  layerOrder?: string[];
}

export interface PathRecord {
  points: Point[];
  smooth: boolean;
  closed: boolean;
}

export interface PlacementRecord {
  clipId: string;
  from: number;
  to: number;
  phase: number;
  repeat: 'loop' | number;
  x: number;
  y: number;
  path?: PathRecord;
  easing: Easing;
}

export interface LayerRecord {
  id: string;
  name: string;
  visible: boolean;
  opacity: number;
  kind?: 'group' | 'clip';
  placement?: PlacementRecord;
  parentId?: string;
  collapsed?: true;
  label?: string;
  locked?: true;
  alphaLocked?: true;
  clipped?: true;
  outline?: LayerOutline;
}

export interface CelRecord {
  layer: number;
  frame: number;
  image: number;
}

export interface DeformerRecord {
  id: string;
  name: string;
  params: DeformerParams;
}

interface SpanRecord {
  layerId: string;
  from: number;
  to: number;
}

export interface DeformerTweenRecord extends SpanRecord {
  params: DeformerParams;
  easing: Easing;
}

export interface TweenLoopRecord {
  from: number;
  to: number;
  phase: number;
}

export interface PathTweenRecord extends SpanRecord {
  path: PathRecord;
  easing: Easing;
  loop?: TweenLoopRecord;
}

export interface WaveTweenRecord extends SpanRecord {
  wave: TweenWave;
  easing: Easing;
}

export interface TagRecord {
  name: string;
  from: number;
  to: number;
  direction: PlayDirection;
  color: string;
}

export interface RampRecord {
  name: string;
  indices: number[];
  cycle?: RampCycle;
}

export interface SliceRecord {
  name: string;
  x: number;
  y: number;
  w: number;
  h: number;
  export?: false;
}

export interface SelectionRecord {
  name: string;
  /** Run lengths over the width × height mask, alternating from an unselected run. */
  rle: number[];
}

export interface TerrainRecord {
  name: string;
  tile: number;
  baseLayerId: string;
  baseX: number;
  baseY: number;
  cols: number;
  rows: number;
  /** Base64 of the cols × rows cell bytes. */
  cells: string;
}

export interface SymmetryRecord {
  ax2: number;
  by2: number;
  mirrors: SymmetryMirror[];
}

export interface AgentRecord {
  ops: number;
  firstAt: string;
  lastAt: string;
}

/** A recipe as stored: its part modes become a JSON object. */
export type ExportRecipeRecord = Omit<ExportRecipe, 'parts'> & { parts?: Record<string, PartExportMode> };

/** `Image` is the base64 text of an image's bytes; a writer that encodes as it goes holds the bytes instead. */
export interface PartRecord<Image = string> {
  id: string;
  name: string;
  width: number;
  height: number;
  frames: FrameRecord[];
  layers: LayerRecord[];
  /** Base64 of width × height bytes of the part. */
  images: Image[];
  cels: CelRecord[];
  exportMode?: 'bake';
}

/** The record of a `.ulo` file. The save step may append the tab's floating views as `floats`. */
export interface DocumentFile<Image = string> {
  /** 6 when the document has parts, else 4. */
  version: 4 | 6;
  width: number;
  height: number;
  meta: DocMeta;
  palette: HexColor[];
  paletteNames?: (string | null)[];
  palettePositions?: (PaletteCell | null)[];
  paletteGridCols?: number;
  paletteGridRows?: number;
  paletteVariants?: PaletteVariantRecord[];
  paletteActiveVariant?: string;
  frames: FrameRecord[];
  layers: LayerRecord[];
  /** Base64 of width × height bytes, in order of first use. */
  images: Image[];
  cels: CelRecord[];
  deformers: DeformerRecord[];
  tweens?: DeformerTweenRecord[];
  pathTweens?: PathTweenRecord[];
  waveTweens?: WaveTweenRecord[];
  tags?: TagRecord[];
  ramps?: RampRecord[];
  slices?: SliceRecord[];
  selections?: SelectionRecord[];
  terrains?: TerrainRecord[];
  symmetry?: SymmetryRecord;
  tile?: TileMode;
  agent?: AgentRecord;
  exports?: ExportRecipeRecord[];
  clips?: PartRecord<Image>[];
}
