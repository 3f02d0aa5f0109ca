import { getCel } from '../document/cel';
import type { Document } from '../document/document';
import type { Terrain } from '../document/terrain';
import { blobQuadrantKind, blobQuadrants, blobQuadrantSources, type BlobQuadrant } from './blobAutotile';
import { isCellFilled } from './terrainCells';
import { terrainCellMask } from './terrainConnection';
import { validateTerrain, validateTerrainSize } from './terrainValidation';

/**
 * The largest terrain picture that is assembled. Tile and grid come from
 * files and ops; a valid terrain on a large imported canvas could otherwise
 * ask for more memory than there is.
 */
export const maxTerrainPixels = 8192 * 8192;

/** The terrain's picture size in pixels; it does not depend on the canvas. */
export function terrainSize(terrain: Pick<Terrain, 'cols' | 'rows' | 'tile'>): { width: number; height: number } {
  return { width: terrain.cols * terrain.tile, height: terrain.rows * terrain.tile };
}

/** The top-left pixel on the canvas of the base quadrant that a cell with this mask shows in that quadrant. */
export function terrainQuadrantSource(
  terrain: Pick<Terrain, 'tile' | 'baseX' | 'baseY'>,
  mask: number,
  quadrant: BlobQuadrant,
): { x: number; y: number } {
  const { tile } = terrain;
  const { qx, qy } = blobQuadrants.find((place) => place.quadrant === quadrant)!;
  const [cx, cy] = blobQuadrantSources[quadrant][blobQuadrantKind(mask, quadrant)];
  return { x: terrain.baseX + cx * tile + (qx * tile) / 2, y: terrain.baseY + cy * tile + (qy * tile) / 2 };
}

/** A rectangle of the terrain's picture, in its pixels. */
export interface TerrainArea {
  x: number;
  y: number;
  width: number;
  height: number;
}

/**
 * The terrain assembled at the frame from its base layer's own cel (not the
 * frame's composite): each filled cell's quadrants copied from the base block
 * by the cell's neighbour mask. All 0 when the base layer has no cel there or
 * the cells do not match the grid. When the terrain itself does not hold (its
 * base is refused, its block leaves the canvas, its grid is out of range or
 * its picture too large) the picture is empty and has no pixels at all, so
 * nothing of an unchecked size is ever allocated.
 */
export function renderTerrain(
  document: Pick<Document, 'width' | 'height' | 'layers' | 'cels'>,
  terrain: Terrain,
  frameId: string,
): Uint8Array {
  return renderTerrainArea(document, terrain, frameId, { x: 0, y: 0, ...terrainSize(terrain) });
}

/**
 * One rectangle of the terrain's picture, as `renderTerrain` would give it
 * there (0 outside the picture): only the cells that meet the rectangle are
 * assembled, so a caller that needs a small part of a large terrain (the
 * canvas, say) pays only for that part. Empty, without pixels, when the
 * terrain does not hold or the rectangle is too large.
 */
export function renderTerrainArea(
  document: Pick<Document, 'width' | 'height' | 'layers' | 'cels'>,
  terrain: Terrain,
  frameId: string,
  area: TerrainArea,
): Uint8Array {
  if (validateTerrainSize(terrain.cols, terrain.rows) !== null || validateTerrain(document, terrain) !== null) {
    return new Uint8Array(0);
  }
  const { width, height } = area;
  if (width <= 0 || height <= 0 || width * height > maxTerrainPixels) return new Uint8Array(0);
  const out = new Uint8Array(width * height);
  const base = getCel(document, terrain.baseLayerId, frameId)?.pixels;
  const { cells, cols, rows, tile } = terrain;
  if (!base || cells.length !== cols * rows) return out;
  const half = tile / 2;
  const firstCol = Math.max(0, Math.floor(area.x / tile));
  const lastCol = Math.min(cols - 1, Math.floor((area.x + width - 1) / tile));
  const firstRow = Math.max(0, Math.floor(area.y / tile));
  const lastRow = Math.min(rows - 1, Math.floor((area.y + height - 1) / tile));
  for (let y = firstRow; y <= lastRow; y++) {
    for (let x = firstCol; x <= lastCol; x++) {
      if (!isCellFilled(cells[y * cols + x])) continue;
      const mask = terrainCellMask(cells, cols, rows, x, y);
      for (const { quadrant, qx, qy } of blobQuadrants) {
        const source = terrainQuadrantSource(terrain, mask, quadrant);
        const targetX = x * tile + qx * half - area.x;
        const targetY = y * tile + qy * half - area.y;
        const fromI = Math.max(0, -targetX);
        const toI = Math.min(half, width - targetX);
        if (fromI >= toI) continue;
        for (let j = Math.max(0, -targetY); j < Math.min(half, height - targetY); j++) {
          const from = (source.y + j) * document.width + source.x;
          out.set(base.subarray(from + fromI, from + toI), (targetY + j) * width + targetX + fromI);
        }
      }
    }
  }
  return out;
}
