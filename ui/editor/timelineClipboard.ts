import type { HexColor } from '../core/document/color';
import type { Layer } from '../core/document/layer';

/** One copied frame of a layer: its pixels (null when the frame had no cel) and its duration. */
export interface CelClipboardEntry {
  pixels: Uint8Array | null;
  durationMs: number;
}

/**
 * Cels of one layer copied from a run of frames. The source palette travels
 * with the pixels, so a paste into another document can find their colours.
 */
export interface CelClipboardPayload {
  kind: 'cels';
  /** The source canvas size. */
  width: number;
  height: number;
  /** The source palette's base colours; slot 0 "transparent". */
  colors: HexColor[];
  entries: CelClipboardEntry[];
}

/** A copied layer: its fields, its parent among the copied layers and its image per source frame. */
export interface LayerClipboardLayer {
  props: Omit<Layer, 'id' | 'parentId'>;
  /** The position of the layer's parent in the payload's list when the parent was copied too. */
  parentIndex: number | null;
  /** Per source frame, the index of its image in the payload's images; always null for groups. */
  cels: (number | null)[];
}

/** Layers copied with their cels; each shared image once, so linked cels stay linked after a paste. */
export interface LayerClipboardPayload {
  kind: 'layers';
  width: number;
  height: number;
  colors: HexColor[];
  /** The duration of every source frame, in frame order. */
  frameDurations: number[];
  images: Uint8Array[];
  /** In the source's layer order. */
  layers: LayerClipboardLayer[];
}

export type TimelineClipboardPayload = CelClipboardPayload | LayerClipboardPayload;

// One slot for the whole window: a copy in one tab is pasted into any other.
let timelineClipboard: TimelineClipboardPayload | null = null;

/** Keeps the copied cels or layers, replacing whatever was copied before. */
export function setTimelineClipboard(payload: TimelineClipboardPayload | null): void {
  timelineClipboard = payload;
}

export function getTimelineClipboard(): TimelineClipboardPayload | null {
  return timelineClipboard;
}
