import { formatHexColor, type HexColor } from '../../document/color';
import { clonePath } from '../../document/cloneDocument';
import type { DocMeta } from '../../document/docMeta';
import type { Document, TileMode } from '../../document/document';
import type { ExportRecipeRecord } from '../../document/documentFile';
import type { PlayDirection } from '../../document/frameTag';
import { tagFrameIds, tweenSpanFrameIds } from '../../document/frameRange';
import { slotNames } from '../../document/palette';
import { effectiveColors, listVariants } from '../../document/paletteVariant';
import { maskBounds } from '../../document/pixelBounds';
import type { RampCycle } from '../../document/ramp';
import type { Rect } from '../../document/rect';
import type { Slice } from '../../document/slice';
import { exportRecipeRecord } from '../../document/toDocumentFile';
import { tweenKind, type Easing, type TweenKind, type TweenPath, type TweenWave } from '../../document/tweenSpan';
import { describeLayers, type LayerRow } from './describeLayers';
import { describeLinks, type LinkGroup } from './describeLinks';
import { describeParts, type PartRow } from './describeParts';
import { describeTerrain, type TerrainRow } from './describeTerrain';

export interface TweenRow {
  id: string;
  layerId: string;
  /** The position of the span's first frame, and of its last. */
  from: number;
  to: number;
  /** The frames the span derives: every frame of it but the first. */
  frameIds: string[];
  kind: TweenKind;
  easing: Easing;
  path?: TweenPath;
  wave?: TweenWave;
}

export interface TagRow {
  id: string;
  name: string;
  from: number;
  to: number;
  frameIds: string[];
  direction: PlayDirection;
  color: string;
}

/**
 * The document as agents read it before they edit: every id an op takes can
 * be found here. Keys stand in this order; a key without a value is left out.
 */
export interface DocSummary {
  width: number;
  height: number;
  palette: HexColor[];
  paletteNames: (string | null)[];
  layers: LayerRow[];
  frames: { id: string; durationMs: number; layerOrder: string[] | null }[];
  deformers: { id: string; name: string; kind: string }[];
  links: LinkGroup[];
  tweens: TweenRow[];
  tags: TagRow[];
  ramps: { id: string; name: string; indices: number[]; colors: HexColor[]; cycle: RampCycle | null }[];
  variants: { id: string; name: string; colors: HexColor[] }[];
  slices: Slice[];
  terrains: TerrainRow[];
  selections: { id: string; name: string; pixels: number; bounds: Rect }[];
  meta: DocMeta;
  tile?: TileMode;
  exports?: ExportRecipeRecord[];
  clips?: PartRow[];
  clipDepth?: number;
  clipDepthWarning?: string;
}

/** Slot colours as texts; slot 0 is always the transparent one. */
function colorTexts(colors: readonly number[]): HexColor[] {
  return colors.map((color, slot) => (slot === 0 ? 'transparent' : formatHexColor(color)));
}

/** The first and last position of a run of frames in frame order; −1 for both when the run is empty. */
function framePositions(document: Document, frameIds: readonly string[]): { from: number; to: number } {
  if (frameIds.length === 0) return { from: -1, to: -1 };
  const from = document.frames.findIndex((frame) => frame.id === frameIds[0]);
  return { from, to: from + frameIds.length - 1 };
}

function describeTweens(document: Document): TweenRow[] {
  return document.tweens.map((span) => {
    const spanFrameIds = tweenSpanFrameIds(document, span);
    const row: TweenRow = {
      id: span.id,
      layerId: span.layerId,
      ...framePositions(document, spanFrameIds),
      frameIds: spanFrameIds.slice(1),
      kind: tweenKind(span),
      easing: span.easing,
    };
    if (span.path) row.path = clonePath(span.path);
    if (span.wave) row.wave = { ...span.wave };
    return row;
  });
}

function describeTags(document: Document): TagRow[] {
  return document.tags.map((tag) => {
    const frameIds = tagFrameIds(document, tag);
    return {
      id: tag.id,
      name: tag.name,
      ...framePositions(document, frameIds),
      frameIds,
      direction: tag.direction,
      color: tag.color,
    };
  });
}

/** Counts the selected bytes of a mask. */
function selectedCount(mask: Uint8Array): number {
  let count = 0;
  for (const value of mask) if (value !== 0) count++;
  return count;
}

/** Reads the whole document into its description; nothing is cached and nothing is written. */
export function describeDocument(document: Document): DocSummary {
  const { palette } = document;
  const summary: DocSummary = {
    width: document.width,
    height: document.height,
    palette: colorTexts(palette.colors),
    paletteNames: slotNames(palette),
    layers: describeLayers(document),
    frames: document.frames.map((frame) => ({
      id: frame.id,
      durationMs: frame.durationMs,
      layerOrder: frame.layerOrder ? frame.layerOrder.slice() : null,
    })),
    deformers: document.deformers.map((deformer) => ({
      id: deformer.id,
      name: deformer.name,
      kind: deformer.params.kind,
    })),
    links: describeLinks(document),
    tweens: describeTweens(document),
    tags: describeTags(document),
    ramps: document.ramps.map((ramp) => ({
      id: ramp.id,
      name: ramp.name,
      indices: ramp.indices.slice(),
      colors: ramp.indices.map((index) => formatHexColor(palette.colors[index] ?? 0)),
      cycle: ramp.cycle ? { ...ramp.cycle } : null,
    })),
    variants: listVariants(palette).map((variant) => ({
      id: variant.id,
      name: variant.name,
      colors: colorTexts(effectiveColors(palette, variant)),
    })),
    slices: document.slices.map((slice) => ({ ...slice })),
    terrains: document.terrains.map((terrain) => describeTerrain(document, terrain)),
    selections: document.selections.map((selection) => ({
      id: selection.id,
      name: selection.name,
      pixels: selectedCount(selection.mask),
      bounds: maskBounds(selection.mask, document.width, document.height),
    })),
    meta: { ...document.meta },
  };
  if (document.tile) summary.tile = document.tile;
  if (document.exports && document.exports.length > 0) summary.exports = document.exports.map(exportRecipeRecord);
  if (document.clips.length > 0) Object.assign(summary, describeParts(document));
  return summary;
}
