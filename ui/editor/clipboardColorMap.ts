import { parseHexColor, type Color, type HexColor } from '../core/document/color';
import { paletteSlotLimit } from '../core/document/palette';

/** How copied pixels read in the target: a slot for every source slot, and the target's colours with any added. */
export interface ClipboardColorMap {
  /** Source slot → target slot; slots the pasted pixels do not use map to 0. */
  slots: Uint8Array;
  colors: Color[];
}

// The slots each copied buffer uses. Copied pixels are never written again, so a buffer pasted many times is read once.
const usedSlotsOfBuffer = new WeakMap<Uint8Array, Uint8Array>();

/** 1 for every slot the copied buffer holds somewhere. */
function usedSlots(buffer: Uint8Array): Uint8Array {
  let used = usedSlotsOfBuffer.get(buffer);
  if (!used) {
    used = new Uint8Array(paletteSlotLimit);
    for (let i = 0; i < buffer.length; i++) used[buffer[i]] = 1;
    usedSlotsOfBuffer.set(buffer, used);
  }
  return used;
}

export const clipboardPaletteFullError = 'palette is full (255 opaque colors): remove a color first';

/**
 * Maps the source slots that the pasted pixels use onto the target palette:
 * the slot of the same colour, else the colour appended. A colour that does
 * not fit into 256 slots refuses the whole paste, so no pixel ever lands on a
 * colour it did not have.
 */
export function mapClipboardColors(
  sourceColors: readonly HexColor[],
  buffers: readonly Uint8Array[],
  targetColors: readonly Color[],
): ClipboardColorMap | { error: string } {
  const used = new Uint8Array(paletteSlotLimit);
  for (const buffer of buffers) {
    const inBuffer = usedSlots(buffer);
    for (let slot = 0; slot < paletteSlotLimit; slot++) used[slot] |= inBuffer[slot];
  }

  const colors = targetColors.slice();
  const slotOfColor = new Map<Color, number>();
  colors.forEach((color, slot) => {
    if (slot > 0 && !slotOfColor.has(color)) slotOfColor.set(color, slot);
  });
  const slots = new Uint8Array(paletteSlotLimit);
  for (let source = 1; source < paletteSlotLimit; source++) {
    if (!used[source]) continue;
    const color = parseHexColor(sourceColors[source]);
    if (color === 0) continue;
    let slot = slotOfColor.get(color);
    if (slot === undefined) {
      if (colors.length >= paletteSlotLimit) return { error: clipboardPaletteFullError };
      slot = colors.push(color) - 1;
      slotOfColor.set(color, slot);
    }
    slots[source] = slot;
  }
  return { slots, colors };
}

/**
 * The copied image at the target's canvas size: the top-left rectangle both
 * sizes share, through the slot map; the rest transparent. An image of the
 * same size whose slots all map to themselves, as in a paste into the
 * document it was copied from, is copied as it is.
 */
export function fitClipboardImage(
  pixels: Uint8Array,
  sourceWidth: number,
  sourceHeight: number,
  slots: Uint8Array,
  width: number,
  height: number,
): Uint8Array {
  if (sourceWidth === width && sourceHeight === height && pixels.length === width * height) {
    const used = usedSlots(pixels);
    let kept = true;
    for (let slot = 0; slot < paletteSlotLimit && kept; slot++) kept = used[slot] === 0 || slots[slot] === slot;
    if (kept) return pixels.slice();
  }
  const fitted = new Uint8Array(width * height);
  const columns = Math.min(sourceWidth, width);
  const rows = Math.min(sourceHeight, height);
  for (let y = 0; y < rows; y++) {
    const from = y * sourceWidth;
    const to = y * width;
    for (let x = 0; x < columns; x++) fitted[to + x] = slots[pixels[from + x]];
  }
  return fitted;
}
