import { formatHexColor, type Color, type HexColor } from '../core/document/color';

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

/**
 * A block's pixels as palette slots, row by row, 0 where the block has no
 * pixel, with the palette's base colours they were copied with. The editor
 * makes its blocks this way: a block the size of a large canvas is a few
 * megabytes of slots rather than millions of colour texts. Its rows of
 * colours are made only when something reads them, once for the block and
 * every block moved from it.
 */
export interface SlotBlock {
  readonly slots: Uint8Array;
  readonly colors: readonly Color[];
}

interface KeptSlots extends SlotBlock {
  rows?: HexRows;
}

const slotsOfBlock = new WeakMap<object, KeptSlots>();

/** The block's slots, when it was made from slots. */
export function blockSlots(block: PixelClipboard | FloatingPixels): SlotBlock | null {
  return slotsOfBlock.get(block) ?? null;
}

/** The colour rows of a block of slots, `width` wide. */
function rowsOf(kept: KeptSlots, width: number, height: number): HexRows {
  if (kept.rows) return kept.rows;
  const texts = new Map<number, HexColor>();
  const rows: HexRows = [];
  for (let r = 0; r < height; r++) {
    const row = new Array<HexColor | null>(width).fill(null);
    for (let c = 0; c < width; c++) {
      const slot = kept.slots[r * width + c];
      if (slot === 0) continue;
      let text = texts.get(slot);
      if (text === undefined) texts.set(slot, (text = formatHexColor(kept.colors[slot] ?? 0)));
      row[c] = text;
    }
    rows.push(row);
  }
  kept.rows = rows;
  return rows;
}

/** The fields with `pixels` read from the slots when first asked for; the block shares the slots. */
function withSlots<T extends { width: number; height: number; pixels: HexRows }>(fields: Omit<T, 'pixels'>, kept: KeptSlots): T {
  const block = { ...fields } as T;
  Object.defineProperty(block, 'pixels', {
    get: () => rowsOf(kept, fields.width, fields.height),
    enumerable: true,
    configurable: true,
  });
  slotsOfBlock.set(block, kept);
  return block;
}

/** A floating block of slots. */
export function floatingOfSlots(fields: Omit<FloatingPixels, 'pixels'>, slots: SlotBlock): FloatingPixels {
  return withSlots<FloatingPixels>(fields, { slots: slots.slots, colors: slots.colors });
}

/** A clipboard block of slots. */
export function clipboardOfSlots(fields: Omit<PixelClipboard, 'pixels'>, slots: SlotBlock): PixelClipboard {
  return withSlots<PixelClipboard>(fields, { slots: slots.slots, colors: slots.colors });
}

/** The floating block at another place, sharing its pixels (and the rows made of them). */
export function movedFloating(floating: FloatingPixels, x: number, y: number): FloatingPixels {
  const kept = slotsOfBlock.get(floating);
  if (!kept) return { ...floating, x, y };
  const { width, height, kind, originX, originY } = floating;
  return withSlots<FloatingPixels>({ width, height, x, y, kind, originX, originY }, kept);
}
