import { maxCanvasSide } from '../../document/canvasSideLimit';
import type { Document } from '../../document/document';
import { validateTerrainBase, validateTerrainSize, type TerrainBaseFields } from '../../raster/terrainValidation';

/** The fields of a terrain that an op may set, before they are checked. */
export interface TerrainFields extends TerrainBaseFields {
  cols: unknown;
  rows: unknown;
}

/**
 * The first reason the fields cannot make a terrain, or null: the base, then
 * a tile no larger than the largest canvas (a base block of a larger tile
 * can never be drawn, and its picture would be too large to assemble), then
 * the grid size.
 */
export function validateTerrainFields(document: Pick<Document, 'layers'>, fields: TerrainFields): string | null {
  const baseError = validateTerrainBase(document, fields);
  if (baseError !== null) return baseError;
  const tile = fields.tile as number;
  if (tile > maxCanvasSide) return `the tile size must be at most ${maxCanvasSide}px (got ${tile})`;
  return validateTerrainSize(fields.cols, fields.rows);
}
