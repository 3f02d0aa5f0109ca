import { readFileSync } from 'node:fs';
import type { AutotileSheetJson } from '../core/raster/autotileSheet';
import { buildAutotileSheet } from '../core/raster/autotileSheet';
import type { AutotileTerrain } from './autotileTerrain';
import { autotileBaseDocument } from './exportFixtures';

/** The engine files of two autotile sets, written out by hand in autotileGolden/, and the sheets they describe. */

export interface AutotileGoldenCase {
  name: string;
  json: AutotileSheetJson;
  terrain: AutotileTerrain;
  /** The expected file texts. */
  tres: string;
  tsx: string;
}

function sheetJson(tile: number, scale: number, spacing: number, imageFileName: string): AutotileSheetJson {
  const built = buildAutotileSheet(autotileBaseDocument(tile), { source: { kind: 'document' }, scale, spacing, imageFileName });
  if (!built.ok) throw new Error(built.error);
  return built.sheet.json;
}

function golden(file: string): string {
  return readFileSync(new URL(`./autotileGolden/${file}.golden`, import.meta.url), 'utf8');
}

export const autotileGoldenCases: AutotileGoldenCase[] = [
  {
    name: 'spacing 0, tiles of 16',
    json: sheetJson(16, 1, 0, 'grass-autotile.png'),
    terrain: { texturePath: 'grass-autotile.png', terrainName: 'grass', terrainColor: '#3a7d2c' },
    tres: golden('grass-spacing0.tres'),
    tsx: golden('grass-spacing0.tsx'),
  },
  {
    name: 'spacing 2, tiles of 4 at scale 2, a name and path that need escaping',
    json: sheetJson(4, 2, 2, 'moss & stone.png'),
    terrain: { texturePath: 'moss & stone.png', terrainName: 'Moss "A"', terrainColor: '#FFAA00' },
    tres: golden('moss-spacing2.tres'),
    tsx: golden('moss-spacing2.tsx'),
  },
];
