import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import type { BrushSpec } from './brushDefinition';
import { brushStamp } from './brushStamp';
import { packStamp, stampReach, type PackedStamp } from './packedStamp';
import { forEachStrokeCentre } from './strokeCentres';

/** A pixel a stroke paints; custom "colors" brushes give it the colour of the last stamp that covered it. */
export interface StrokePixel extends Point {
  color?: string;
}

/** Where the stroke can paint: the points' box grown by the stamp, within the bounds; null when empty. */
function strokeArea(points: readonly Point[], stamp: PackedStamp, bounds?: Rect): Rect | null {
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (const point of points) {
    left = Math.min(left, point.x + stamp.minX);
    right = Math.max(right, point.x + stamp.maxX);
    top = Math.min(top, point.y + stamp.minY);
    bottom = Math.max(bottom, point.y + stamp.maxY);
  }
  if (bounds) {
    left = Math.max(left, Math.ceil(bounds.x));
    right = Math.min(right, Math.ceil(bounds.x + bounds.w) - 1);
    top = Math.max(top, Math.ceil(bounds.y));
    bottom = Math.min(bottom, Math.ceil(bounds.y + bounds.h) - 1);
  }
  if (left > right || top > bottom) return null;
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}

// Cells are kept in square tiles of this many pixels a side, each made when a stamp first reaches it.
const tileSide = 64;
const tileCells = tileSide * tileSide;
// Up to this many tiles the directory is a plain list; a stroke spanning more is far from any canvas.
const listedTiles = 1 << 20;

/** The tile of each number, made empty on first use. */
function tileDirectory(count: number): (index: number) => Uint16Array {
  if (count <= listedTiles) {
    const tiles: (Uint16Array | undefined)[] = new Array(count);
    return (index) => tiles[index] ?? (tiles[index] = new Uint16Array(tileCells));
  }
  const tiles = new Map<number, Uint16Array>();
  return (index) => {
    let tile = tiles.get(index);
    if (!tile) tiles.set(index, (tile = new Uint16Array(tileCells)));
    return tile;
  };
}

/**
 * Calls visit once for each position the stamp paints along the points
 * (only those inside `bounds` when given), in the order the stroke first
 * paints them: a stamp at the first point, then at every pixel of the line to
 * each next point, each stamp's offsets in stamp order. The colour is the
 * index in `stamp.colours` of the colour the last stamp over the position
 * gave it, or −1 for a stamp without colours. Stops when visit returns false.
 *
 * One walk over the stroke keeps, for each position, a 16-bit cell with the
 * colour of the latest stamp, and lists each cell when a stamp first reaches
 * it; the positions are then visited in that order with their final colours.
 * The cells lie in tiles made only where the stroke goes, so a long thin
 * stroke across a wide area needs little memory.
 */
export function forEachStrokePixel(
  points: readonly Point[],
  stamp: PackedStamp,
  bounds: Rect | undefined,
  visit: (x: number, y: number, colour: number) => boolean | void,
): void {
  if (stamp.count === 0 || points.length === 0) return;
  const area = strokeArea(points, stamp, bounds);
  if (!area) return;
  const { x: left, y: top } = area;
  const right = left + area.w - 1;
  const bottom = top + area.h - 1;
  const tilesAcross = Math.ceil(area.w / tileSide);
  const tileAt = tileDirectory(tilesAcross * Math.ceil(area.h / tileSide));
  const { dx, rowCount, rowY, rowFirst, rowEnd } = stamp;
  // A cell holds 0 until a stamp reaches it, then the colour index of the latest stamp + 2.
  const paint = Uint16Array.from(stamp.colour, (colour) => colour + 2);
  // Tile number · tileCells + cell number, in the order the cells were first painted.
  let firstPainted = new Float64Array(1024);
  let paintedCount = 0;

  forEachStrokeCentre(points, stampReach(stamp, area), (cx, cy) => {
    for (let r = 0; r < rowCount; r++) {
      const y = cy + rowY[r] - top;
      if (y < 0 || y > bottom - top) continue;
      const tileRow = Math.floor(y / tileSide);
      const rowInTile = (y - tileRow * tileSide) * tileSide;
      const end = rowEnd[r];
      let k = rowFirst[r];
      while (k < end && cx + dx[k] < left) k++;
      // The piece's offsets tile by tile, left to right.
      while (k < end && cx + dx[k] <= right) {
        const tileColumn = Math.floor((cx + dx[k] - left) / tileSide);
        const tileIndex = tileRow * tilesAcross + tileColumn;
        const tile = tileAt(tileIndex);
        const tileLeft = left + tileColumn * tileSide;
        const lastOffset = Math.min(right, tileLeft + tileSide - 1) - cx;
        const base = rowInTile + cx - tileLeft;
        for (; k < end && dx[k] <= lastOffset; k++) {
          const cell = base + dx[k];
          const before = tile[cell];
          tile[cell] = paint[k];
          if (before !== 0) continue;
          if (paintedCount === firstPainted.length) {
            const grown = new Float64Array(2 * firstPainted.length);
            grown.set(firstPainted);
            firstPainted = grown;
          }
          firstPainted[paintedCount++] = tileIndex * tileCells + cell;
        }
      }
    }
  });
  for (let i = 0; i < paintedCount; i++) {
    const tileIndex = Math.floor(firstPainted[i] / tileCells);
    const cell = firstPainted[i] - tileIndex * tileCells;
    const tileColumn = tileIndex % tilesAcross;
    const x = left + tileColumn * tileSide + (cell % tileSide);
    const y = top + ((tileIndex - tileColumn) / tilesAcross) * tileSide + Math.floor(cell / tileSide);
    if (visit(x, y, tileAt(tileIndex)[cell] - 2) === false) return;
  }
}

/**
 * The pixels the brush paints along the points: a stamp at the first point,
 * then at every pixel of the line to each next point. Each position is
 * listed once, where it was first painted; a later stamp's colour replaces
 * an earlier one's. With `bounds` only the pixels inside them, in the same
 * order, and the lines are walked only where a stamp can reach the bounds.
 */
export function strokePixels(points: readonly Point[], brush: BrushSpec, bounds?: Rect): StrokePixel[] {
  const stamp = packStamp(brushStamp(brush));
  const painted: StrokePixel[] = [];
  forEachStrokePixel(points, stamp, bounds, (x, y, colour) => {
    painted.push(colour < 0 ? { x, y } : { x, y, color: stamp.colours[colour] });
  });
  return painted;
}
