import type { HexColor } from '../core/document/color';

/** Rows of colours, null where the block has no pixel. */
export type HexRows = (HexColor | null)[][];

/** Pixels copied in the editor, kept in memory across tabs. */
export interface PixelClipboard {
  width: number;
  height: number;
  /** Where the block was copied from. */
  originX: number;
  originY: number;
  pixels: HexRows;
}

/** Pixels being moved or pasted, drawn and dragged by the stage over the canvas. */
export interface FloatingPixels {
  width: number;
  height: number;
  x: number;
  y: number;
  pixels: HexRows;
  /** Pixels lifted by a move, or copied by a copy drag; absent for a paste. */
  kind?: 'move' | 'copy';
  originX?: number;
  originY?: number;
}
