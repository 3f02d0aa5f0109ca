import type { CanvasSize } from './editorSnapshot';
import type { HexRows } from './pixelBlocks';
import { rgbaHexAt } from '../core/raster/hexPixelTexts';
import { maxBrushSize } from '../core/raster/brushDefinition';
import { pixelKey } from '../core/document/selectionSet';
import { selectionBounds } from './selectionMask';

/** The cells of a brush to be made, or why none can be. */
export type BrushCells =
  | { ok: true; w: number; h: number; cells: (string | null)[] }
  | { ok: false; reason: 'no-selection' | 'too-large' | 'empty' };

function finish(w: number, h: number, cells: (string | null)[]): BrushCells {
  if (cells.every((cell) => cell === null)) return { ok: false, reason: 'empty' };
  return { ok: true, w, h, cells };
}

/** Floating pixels become the brush as they are: empty and transparent pixels leave their cells empty. */
export function brushCellsOfFloating(width: number, height: number, rows: HexRows): BrushCells {
  if (width > maxBrushSize || height > maxBrushSize) return { ok: false, reason: 'too-large' };
  const cells: (string | null)[] = [];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const color = rows[y]?.[x] ?? null;
      cells.push(color === null || color === 'transparent' ? null : color);
    }
  }
  return finish(width, height, cells);
}

/**
 * The selected pixels of the frame as shown (RGBA), cut to the selection's bounds inside the
 * canvas; unselected and transparent pixels leave their cells empty.
 */
export function brushCellsOfSelection(selection: ReadonlySet<string> | null, size: CanvasSize, shown: Uint8Array): BrushCells {
  const box = selection && selectionBounds(selection);
  const left = Math.max(0, box?.x ?? 0);
  const top = Math.max(0, box?.y ?? 0);
  const right = Math.min(size.width, box ? box.x + box.w : 0) - 1;
  const bottom = Math.min(size.height, box ? box.y + box.h : 0) - 1;
  if (!selection || right < left || bottom < top) return { ok: false, reason: 'no-selection' };
  const w = right - left + 1;
  const h = bottom - top + 1;
  if (w > maxBrushSize || h > maxBrushSize) return { ok: false, reason: 'too-large' };
  const cells: (string | null)[] = [];
  for (let y = top; y <= bottom; y++) {
    for (let x = left; x <= right; x++) {
      const color = selection.has(pixelKey(x, y)) ? rgbaHexAt(shown, y * size.width + x) : 'transparent';
      cells.push(color === 'transparent' ? null : color);
    }
  }
  return finish(w, h, cells);
}
