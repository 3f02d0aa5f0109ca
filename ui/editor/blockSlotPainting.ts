import { parseHexColor, type Color } from '../core/document/color';
import type { Rect } from '../core/document/rect';
import { blockSlots, type FloatingPixels, type PixelClipboard, type SlotBlock } from './pixelBlocks';

/**
 * Copies every non-zero cel pixel inside the block (and inside the mask,
 * when one is given) into its place in the block's slots, over what was
 * there; answers how many it copied.
 */
export function paintBlockSlots(
  slots: Uint8Array,
  block: Rect,
  pixels: Uint8Array,
  canvasWidth: number,
  mask: Uint8Array | null,
): number {
  const { x, y, w, h } = block;
  let written = 0;
  for (let row = 0; row < h; row++) {
    const rowStart = (y + row) * canvasWidth + x;
    const blockRow = row * w;
    for (let column = 0; column < w; column++) {
      const at = rowStart + column;
      const slot = pixels[at];
      if (slot === 0 || (mask !== null && mask[at] === 0)) continue;
      slots[blockRow + column] = slot;
      written++;
    }
  }
  return written;
}

/**
 * The block's pixels as slots: its own, or, for a block that holds only
 * rows of colours, slots numbered in the order its colours first appear.
 */
export function slotsOfBlock(block: PixelClipboard | FloatingPixels): SlotBlock {
  const own = blockSlots(block);
  if (own) return own;
  const { width, height, pixels } = block;
  const slots = new Uint8Array(width * height);
  const colors: Color[] = [0];
  const slotOf = new Map<string, number>();
  pixels.forEach((row, r) =>
    row.forEach((text, c) => {
      if (text === null || r >= height || c >= width) return;
      let slot = slotOf.get(text);
      if (slot === undefined) {
        if (colors.length === 256) throw new Error('a block of pixels holds more than 255 colours');
        slot = colors.push(parseHexColor(text)) - 1;
        slotOf.set(text, slot);
      }
      slots[r * width + c] = slot;
    }),
  );
  return { slots, colors };
}
