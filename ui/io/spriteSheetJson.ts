import type { Document, Frame } from '../core/document/document';
import type { Rect } from '../core/document/rect';
import type { PlayDirection } from '../core/document/frameTag';
import { tagFrameIds } from '../core/document/frameRange';
import type { AutotileFrameJson, AutotileSheetJson } from '../core/raster/autotileSheet';
import { clipRectToCanvas } from '../core/raster/clipRectToCanvas';

/** One exported frame's entry: the same record as an autotile sheet's tiles. */
export type SheetFrameJson = AutotileFrameJson;

export interface SheetFrameTagJson {
  name: string;
  from: number;
  to: number;
  direction: PlayDirection;
  color: string;
}

export interface SheetSliceJson {
  name: string;
  keys: { frame: 0; bounds: Rect }[];
}

export interface SpriteSheetJson {
  /** Hash form: keys "0", "1", … in export order; array form: the same entries led by `filename`. */
  frames: Record<string, SheetFrameJson> | ({ filename: string } & SheetFrameJson)[];
  /** The autotile sheet's meta data without its autotile block, then the tags and slices. */
  meta: Omit<AutotileSheetJson['meta'], 'autotile'> & { frameTags: SheetFrameTagJson[]; slices: SheetSliceJson[] };
}

export interface SheetJsonInput {
  document: Pick<Document, 'width' | 'height' | 'tags' | 'slices' | 'frames'>;
  /** The exported frames, in export order (a frame may come more than once). */
  frames: readonly Frame[];
  /** Per exported frame, the top-left corner of its cell. */
  cellOrigins: readonly { x: number; y: number }[];
  cellW: number;
  cellH: number;
  width: number;
  height: number;
  scale: number;
  listType: 'hash' | 'array';
  imageFileName: string;
  appVersion: string;
}

/** The tags as ranges of export positions; a tag none of whose frames is exported is left out. */
function frameTagsJson(input: SheetJsonInput): SheetFrameTagJson[] {
  const lastPosition = new Map<string, number>();
  input.frames.forEach((frame, position) => lastPosition.set(frame.id, position));
  const tags: SheetFrameTagJson[] = [];
  for (const tag of input.document.tags) {
    const positions = tagFrameIds(input.document, tag)
      .map((frameId) => lastPosition.get(frameId))
      .filter((position) => position !== undefined);
    if (positions.length === 0) continue;
    tags.push({
      name: tag.name,
      from: Math.min(...positions),
      to: Math.max(...positions),
      direction: tag.direction,
      color: `${tag.color}ff`,
    });
  }
  return tags;
}

/** Every slice that shows on the canvas, clipped and scaled; the names of those that do not. */
export function sheetSlices(
  document: Pick<Document, 'width' | 'height' | 'slices'>,
  scale: number,
): { slices: SheetSliceJson[]; skipped: string[] } {
  const slices: SheetSliceJson[] = [];
  const skipped: string[] = [];
  for (const slice of document.slices) {
    const rect = clipRectToCanvas(slice, document.width, document.height);
    if (!rect) {
      skipped.push(slice.name);
      continue;
    }
    const bounds = { x: rect.x * scale, y: rect.y * scale, w: rect.w * scale, h: rect.h * scale };
    slices.push({ name: slice.name, keys: [{ frame: 0, bounds }] });
  }
  return { slices, skipped };
}

/** The description of a sprite sheet: one entry per exported frame, then the sheet's meta data. */
export function spriteSheetJson(input: SheetJsonInput): SpriteSheetJson {
  const { cellW: w, cellH: h } = input;
  const entries = input.frames.map((frame, position): SheetFrameJson => ({
    frame: { x: input.cellOrigins[position].x, y: input.cellOrigins[position].y, w, h },
    rotated: false,
    trimmed: false,
    spriteSourceSize: { x: 0, y: 0, w, h },
    sourceSize: { w, h },
    duration: frame.durationMs,
  }));
  const frames =
    input.listType === 'array'
      ? entries.map((entry, position) => ({ filename: String(position), ...entry }))
      : Object.fromEntries(entries.map((entry, position) => [String(position), entry]));
  return {
    frames,
    meta: {
      app: 'uloeditor',
      version: input.appVersion,
      image: input.imageFileName,
      format: 'RGBA8888',
      size: { w: input.width, h: input.height },
      scale: String(input.scale),
      frameTags: frameTagsJson(input),
      slices: sheetSlices(input.document, input.scale).slices,
    },
  };
}
