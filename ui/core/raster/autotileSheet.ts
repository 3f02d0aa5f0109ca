import type { Document } from '../document/document';
import type { Rect } from '../document/rect';
import { autotileLayout, autotileTileOrigin, type AutotileLayout, type AutotileSource } from './autotileLayout';
import { blobMasks, blobQuadrantKind, blobQuadrants, blobQuadrantSources, neighborBits } from './blobAutotile';
import { flattenFrameIndices } from './flattenFrameIndices';

const fallbackDurationMs = 100;

export interface AutotileFrameJson {
  frame: { x: number; y: number; w: number; h: number };
  rotated: false;
  trimmed: false;
  spriteSourceSize: { x: 0; y: 0; w: number; h: number };
  sourceSize: { w: number; h: number };
  duration: number;
}

/** The sheet's description; its keys are built in the order files carry them. */
export interface AutotileSheetJson {
  /** Keys "0" to "46". */
  frames: Record<string, AutotileFrameJson>;
  meta: {
    app: 'uloeditor';
    version: string;
    image: string;
    format: 'RGBA8888';
    size: { w: number; h: number };
    scale: string;
    autotile: {
      format: 'blob47';
      tileW: number;
      tileH: number;
      bits: typeof neighborBits;
      tiles: { index: number; mask: number }[];
    };
  };
}

/** The layout of a base that holds. */
type PlacedLayout = AutotileLayout & { rect: Rect };

export interface AutotileSheet extends AutotileLayout {
  rect: Rect;
  /** Straight RGBA, width × height × 4 bytes. */
  rgba: Uint8Array;
  /** Palette indices, width × height. */
  indices: Uint8Array;
  json: AutotileSheetJson;
}

export interface AutotileSheetOptions {
  source: AutotileSource;
  /** The frame the base is taken from; the first frame when absent. */
  frameId?: string | null;
  spacing?: number;
  scale?: number;
  imageFileName?: string;
  appVersion?: string;
}

/** Every tile's four quadrants copied from the flattened base, each enlarged by the scale. */
function assembleTiles(
  layout: PlacedLayout,
  base: Uint8Array,
  baseWidth: number,
  scale: number,
  spacing: number,
): Uint8Array {
  const { tile, cell, width, height, rect } = layout;
  const half = tile / 2;
  const side = half * scale;
  const indices = new Uint8Array(width * height);
  blobMasks.forEach((mask, n) => {
    const origin = autotileTileOrigin(n, cell, spacing);
    for (const { quadrant, qx, qy } of blobQuadrants) {
      const [cx, cy] = blobQuadrantSources[quadrant][blobQuadrantKind(mask, quadrant)];
      const sourceX = rect.x + cx * tile + qx * half;
      const sourceY = rect.y + cy * tile + qy * half;
      const targetX = origin.x + qx * side;
      const targetY = origin.y + qy * side;
      for (let j = 0; j < side; j++) {
        const sourceRow = (sourceY + Math.floor(j / scale)) * baseWidth + sourceX;
        const targetRow = (targetY + j) * width + targetX;
        for (let i = 0; i < side; i++) indices[targetRow + i] = base[sourceRow + Math.floor(i / scale)];
      }
    }
  });
  return indices;
}

function rgbaOf(indices: Uint8Array, colors: readonly number[]): Uint8Array {
  const rgba = new Uint8Array(indices.length * 4);
  for (let i = 0; i < indices.length; i++) {
    const slot = indices[i];
    if (slot === 0) continue;
    const color = (colors[slot] ?? 0) >>> 0;
    const at = i * 4;
    rgba[at] = color >>> 24;
    rgba[at + 1] = (color >>> 16) & 0xff;
    rgba[at + 2] = (color >>> 8) & 0xff;
    rgba[at + 3] = color & 0xff;
  }
  return rgba;
}

function sheetJson(
  layout: AutotileLayout,
  spacing: number,
  scale: number,
  durationMs: number,
  image: string,
  version: string,
): AutotileSheetJson {
  const { cell } = layout;
  const frames: Record<string, AutotileFrameJson> = {};
  blobMasks.forEach((_, n) => {
    const { x, y } = autotileTileOrigin(n, cell, spacing);
    frames[String(n)] = {
      frame: { x, y, w: cell, h: cell },
      rotated: false,
      trimmed: false,
      spriteSourceSize: { x: 0, y: 0, w: cell, h: cell },
      sourceSize: { w: cell, h: cell },
      duration: durationMs,
    };
  });
  return {
    frames,
    meta: {
      app: 'uloeditor',
      version,
      image,
      format: 'RGBA8888',
      size: { w: layout.width, h: layout.height },
      scale: String(scale),
      autotile: {
        format: 'blob47',
        tileW: cell,
        tileH: cell,
        bits: { ...neighborBits },
        tiles: blobMasks.map((mask, index) => ({ index, mask })),
      },
    },
  };
}

/**
 * The sheet of all 47 blob tiles expanded from the base block at one frame,
 * as palette indices, RGBA and its description. Colours come from
 * `palette.colors`, so a caller that wants a palette variant passes the
 * variant-applied document. Fails with the base's refusal or an unknown frame.
 */
export function buildAutotileSheet(
  document: Document,
  options: AutotileSheetOptions,
): { ok: true; sheet: AutotileSheet } | { ok: false; error: string } {
  const { spacing = 0, scale = 1 } = options;
  const layout = autotileLayout(document, { source: options.source, scale, spacing });
  if (layout.error !== undefined || !layout.rect) return { ok: false, error: layout.error ?? '' };
  const placed: PlacedLayout = { ...layout, rect: layout.rect };
  const frameId = options.frameId ?? document.frames[0]?.id;
  const frame = document.frames.find((candidate) => candidate.id === frameId);
  if (!frame) return { ok: false, error: `unknown frame: ${frameId}` };
  const base = flattenFrameIndices(document, frame.id);
  const indices = assembleTiles(placed, base, document.width, scale, spacing);
  const json = sheetJson(
    layout,
    spacing,
    scale,
    frame.durationMs ?? fallbackDurationMs,
    options.imageFileName ?? '',
    options.appVersion ?? '',
  );
  return { ok: true, sheet: { ...placed, rgba: rgbaOf(indices, document.palette.colors), indices, json } };
}
