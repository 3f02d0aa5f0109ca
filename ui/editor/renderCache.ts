import type { HexColor } from '../core/document/color';
import type { Document } from '../core/document/document';
import type { LayerOrderPreview } from '../core/document/layerOrderPreview';
import type { Rect } from '../core/document/rect';
import type { SampledPicture } from '../core/raster/sampledFrame';
import { CompositeCache } from './compositeCache';
import type { CanvasSize, ClipRow, FrameRow, LayerRow, SnapshotImage, TagRow, TweenRow } from './editorSnapshot';
import type { LayerShape } from './layerListChange';

/** What the cache knows of one image of the document. */
export interface CachedImage {
  /**
   * Null when the image is empty. Its pixels are a buffer of the document,
   * shared, not copied: views read them and never write into them.
   */
  image: SnapshotImage | null;
  /** The bounds of its non-empty pixels. */
  bounds: Rect | null;
  /**
   * The live buffer the picture was last checked against and its in-place
   * write count then: while both stay, the image is unchanged and is not compared.
   */
  source: Uint8Array;
  writes: number;
  /** The in-place write count of the picture's own buffer when the picture was made. */
  pictureWrites: number;
  /** The build that last found the image in the document. */
  seen: number;
}

/** The image a cel showed at the last build, with its layer and frame, whose crop and composite follow it. */
export interface CelImageEntry {
  imageId: string;
  layerId: string;
  frameId: string;
  /** The build that last found the cel in the document. */
  seen: number;
}

/**
 * What one editor remembers between builds of its snapshot, so that a build
 * costs what changed: per image, per cel, per frame and per part layer.
 * Emptied whenever another document is attached.
 */
export interface RenderCache {
  /** Canvas size of the last build; 0 at first. */
  width: number;
  height: number;
  /** The colours shown, as unsigned numbers joined by ",". */
  paletteFP: string;
  /** What, besides pixels, colours and the layers, changes how frames look (`structureHead`). */
  structureHead: string;
  /** The layers as the last build found them. */
  layerShapes: readonly LayerShape[];
  images: Map<string, CachedImage>;
  /** Counts the builds, so that each can stamp what it found. */
  generation: number;
  /** Cel key → the image it showed. */
  celImage: Map<string, CelImageEntry>;
  /** Cel key → picture, as the last build showed the ordinary cels. */
  celPictures: ReadonlyMap<string, SnapshotImage | null>;
  /** The last snapshot's cel map, part layers' renders included. */
  snapshotCels: ReadonlyMap<string, SnapshotImage | null> | null;
  /** The last snapshot's link groups, and the layer and frame order they were found in. */
  celLinks: ReadonlyMap<string, string> | null;
  linkOrder: string;
  /** Frame id → its composite, made on first request and kept within a byte budget. */
  composites: CompositeCache;
  /** "frameId WxH" → the frame's reduced picture at that size, kept until the frame's cels change. */
  previews: Map<string, SampledPicture>;
  /** Counts the builds after which some frame may look otherwise: while it stays, every composite asked again is the same picture. */
  compositeRevision: number;
  /** Layer id → bounds of its pixels over all frames. */
  crops: Map<string, Rect | null>;
  /** The colours shown as hex texts, slot 0 "transparent"; one list object per palette state. */
  paletteHex: readonly HexColor[];
  /** A transparent composite of the canvas size, made once per size. */
  emptyComposite: Uint8Array | null;
  /** A new object only when the size changes. */
  canvasSize: CanvasSize;
  /** A frame's layer order shown without being committed. */
  orderPreview: LayerOrderPreview | null;
  /** The one layer shown, or null. */
  soloLayerId: string | null;
  /** Cel key of a part layer → the part it places in that frame, null when that is empty. */
  placementCels: Map<string, SnapshotImage | null>;
  /** Part layer id → the bounds of its renders over all frames. */
  placementBounds: Map<string, Rect | null>;
  /** The crops the snapshot showed last, and the layers' crops and parts' bounds it was made from. */
  layerCrops: { crops: ReadonlyMap<string, Rect | null>; placementBounds: ReadonlyMap<string, Rect | null>; shown: ReadonlyMap<string, Rect | null> } | null;
  clipViews: readonly ClipRow[];
  /**
   * The parts' fingerprint and the cheap signature it was taken under: while
   * the signature stays the parts are unchanged, so their pixels are not
   * hashed again.
   */
  partsSignature: readonly unknown[];
  partsFingerprint: string;
  /** The document composites are flattened from: the last build's view of it. */
  compositeSource: Document | null;
  /** The frames of that view. */
  frameIds: ReadonlySet<string>;
  /** The last snapshot's frame rows, layer rows, tween spans and tags. */
  frameRows: readonly FrameRow[];
  layerRows: readonly LayerRow[];
  tweenRows: readonly TweenRow[];
  tagRows: readonly TagRow[];
  /**
   * A frame's composite worked out while its cel was drawn in, for the next
   * build to keep when that build finds nothing else changed; every build
   * takes it away.
   */
  drawnComposite: { frameId: string; pixels: Uint8Array } | null;
}

export function emptyRenderCache(compositeBudgetBytes?: number): RenderCache {
  return {
    width: 0,
    height: 0,
    paletteFP: '',
    structureHead: '',
    layerShapes: [],
    images: new Map(),
    generation: 0,
    celImage: new Map(),
    celPictures: new Map(),
    snapshotCels: null,
    celLinks: null,
    linkOrder: '',
    composites: new CompositeCache(compositeBudgetBytes),
    previews: new Map(),
    compositeRevision: 0,
    crops: new Map(),
    paletteHex: [],
    emptyComposite: null,
    canvasSize: { width: 0, height: 0 },
    orderPreview: null,
    soloLayerId: null,
    placementCels: new Map(),
    placementBounds: new Map(),
    layerCrops: null,
    clipViews: [],
    partsSignature: [],
    partsFingerprint: '',
    compositeSource: null,
    frameIds: new Set(),
    frameRows: [],
    layerRows: [],
    tweenRows: [],
    tagRows: [],
    drawnComposite: null,
  };
}
