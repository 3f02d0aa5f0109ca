import type { Document } from '../core/document/document';
import type { AutotileSource } from '../core/raster/autotileLayout';
import { buildAutotileSheet, type AutotileSheet } from '../core/raster/autotileSheet';
import type { AutotileTerrain } from './autotileTerrain';
import { dominantColorHex } from './dominantColorHex';
import { besidePng } from './besidePng';
import { encodePng } from './encodePng';
import { pathBaseName } from './documentPath';
import { buildGodotTileSet } from './godotTileSet';
import { buildTiledTileset } from './tiledTileset';

/** Which files go beside the sheet image. */
export interface AutotileSetOutputs {
  /** The sheet's JSON description; written unless false. */
  writeJson?: boolean;
  /** A Godot 4 TileSet (.tres). */
  godot?: boolean;
  /** A Tiled tileset (.tsx). */
  tiled?: boolean;
}

/** Where the editor's autotile export writes to, besides opening the sheet in a new tab. */
export type AutotileFileDestination = 'file' | 'godot' | 'tiled';

/** The editor's choices: the image with its JSON, or with the one engine's tile set instead. */
export const autotileDestinationOutputs: Readonly<Record<AutotileFileDestination, AutotileSetOutputs>> = {
  file: { writeJson: true },
  godot: { writeJson: false, godot: true },
  tiled: { writeJson: false, tiled: true },
};

export interface AutotileSetOptions extends AutotileSetOutputs {
  /** Where the 2:3 base block is drawn. */
  source: AutotileSource;
  /** The frame the base is taken from; the first frame when absent. */
  frameId?: string | null;
  /** 0, 1 or 2 transparent pixels around and between the cells. */
  spacing?: number;
  scale?: number;
  /**
   * The sheet image's path (relative, '/'-separated, or a bare file name). The other files take
   * its name with their own extension in place of ".png"; the descriptions name the image by its
   * file name alone, since they sit beside it.
   */
  imagePath: string;
  /** The terrain's name in the engine tile sets. */
  terrainName: string;
  appVersion?: string;
}

export interface AutotileSetFile {
  path: string;
  bytes: Uint8Array;
}

export type AutotileSetResult =
  | { ok: true; sheet: AutotileSheet; terrain: AutotileTerrain; files: AutotileSetFile[] }
  | { ok: false; error: string };

/**
 * The files of an autotile set made from the document's 2:3 base block: the 8 × 6 sheet of the 47
 * blob tiles as PNG, then its JSON, the Godot TileSet and the Tiled tileset as asked, in that
 * order. The document is read as given, so callers pass it with its active palette variant
 * applied. A base that cannot be expanded (not 2:3, an odd tile, a slice off the canvas, an
 * unknown slice or frame) gives its refusal and no files.
 */
export function buildAutotileSetFiles(document: Document, options: AutotileSetOptions): AutotileSetResult {
  const texturePath = pathBaseName(options.imagePath);
  const built = buildAutotileSheet(document, {
    source: options.source,
    frameId: options.frameId,
    spacing: options.spacing,
    scale: options.scale,
    imageFileName: texturePath,
    appVersion: options.appVersion,
  });
  if (!built.ok) return built;
  const { sheet } = built;
  const terrain: AutotileTerrain = {
    texturePath,
    terrainName: options.terrainName,
    terrainColor: dominantColorHex(sheet, document.palette),
  };
  const text = (extension: string, content: string): AutotileSetFile => ({
    path: besidePng(options.imagePath, extension),
    bytes: new TextEncoder().encode(content),
  });
  const files: AutotileSetFile[] = [
    { path: options.imagePath, bytes: encodePng(sheet.rgba, sheet.width, sheet.height) },
  ];
  if (options.writeJson !== false) files.push(text('.json', JSON.stringify(sheet.json, null, 2)));
  if (options.godot) files.push(text('.tres', buildGodotTileSet(sheet.json, terrain)));
  if (options.tiled) files.push(text('.tsx', buildTiledTileset(sheet.json, terrain)));
  return { ok: true, sheet, terrain, files };
}
