import type { TerrainPaintMode } from '../core/raster/terrainPainting';

const terrainPaintModeKey = 'uloeditor:terrainPaintMode';

/** The joining mode the last terrain window used: "path" only when stored so, else "connect". */
export function loadTerrainPaintMode(storage: Pick<Storage, 'getItem'> | null = globalThis.localStorage ?? null): TerrainPaintMode {
  try {
    return storage?.getItem(terrainPaintModeKey) === 'path' ? 'path' : 'connect';
  } catch {
    return 'connect';
  }
}

/** Remembers the joining mode for the next terrain window; a storage that refuses it is left alone. */
export function saveTerrainPaintMode(mode: TerrainPaintMode, storage: Pick<Storage, 'setItem'> | null = globalThis.localStorage ?? null): void {
  try {
    storage?.setItem(terrainPaintModeKey, mode);
  } catch {
    // The next window then starts in "connect".
  }
}
