/*
 * Tiled's own map renderer, for tests: it reads a tileset and its sheet image the way Tiled
 * does, so a picture it draws shows that our tileset places every tile where we meant.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const program = 'tmxrasterizer';
/** Qt needs no display this way. */
const environment = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };

/** Whether Tiled's renderer is installed (Debian package tiled). */
export function tiledRasterizerAvailable(): boolean {
  try {
    execFileSync(program, ['--version'], { env: environment, stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

export interface TiledMap {
  columns: number;
  rows: number;
  tileW: number;
  tileH: number;
  /** Tile ids of the tileset, row by row; -1 leaves a place empty. */
  tileIds: number[];
}

function mapXml(map: TiledMap, tilesetFile: string): string {
  const gids = map.tileIds.map((id) => id + 1).join(',');
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<map version="1.8" orientation="orthogonal" renderorder="right-down" width="${map.columns}" height="${map.rows}" tilewidth="${map.tileW}" tileheight="${map.tileH}" infinite="0">`,
    ` <tileset firstgid="1" source="${tilesetFile}"/>`,
    ` <layer id="1" name="ground" width="${map.columns}" height="${map.rows}">`,
    `  <data encoding="csv">${gids}</data>`,
    ' </layer>',
    '</map>',
    '',
  ].join('\n');
}

/**
 * The PNG that Tiled renders of a map over the tileset, with the tileset's files written into one
 * folder under their own names (the tileset names its image by file name).
 */
export function renderTiledMap(map: TiledMap, tilesetFile: string, files: ReadonlyMap<string, Uint8Array | string>): Uint8Array {
  const folder = mkdtempSync(join(tmpdir(), 'ulo-tiled-'));
  try {
    for (const [name, content] of files) writeFileSync(join(folder, name), content);
    writeFileSync(join(folder, 'map.tmx'), mapXml(map, tilesetFile));
    const output = join(folder, 'map.png');
    execFileSync(program, [join(folder, 'map.tmx'), output], { env: environment, stdio: ['ignore', 'pipe', 'pipe'] });
    return new Uint8Array(readFileSync(output));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
