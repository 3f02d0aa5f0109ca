import { describe, expect, it } from 'vitest';
import { loadTerrainPaintMode, saveTerrainPaintMode } from './terrainPaintMode';

const memoryStorage = () => {
  const values = new Map<string, string>();
  return { getItem: (key: string) => values.get(key) ?? null, setItem: (key: string, value: string) => void values.set(key, value) };
};

describe('terrain paint mode', () => {
  it('the mode chosen in one window is the default of the next', () => {
    const storage = memoryStorage();
    expect(loadTerrainPaintMode(storage)).toBe('connect');
    saveTerrainPaintMode('path', storage);
    expect(loadTerrainPaintMode(storage)).toBe('path');
    saveTerrainPaintMode('connect', storage);
    expect(loadTerrainPaintMode(storage)).toBe('connect');
  });

  it('a stored value other than "path" and a failing storage both give "connect"', () => {
    const storage = memoryStorage();
    storage.setItem('uloeditor:terrainPaintMode', 'PATH');
    expect(loadTerrainPaintMode(storage)).toBe('connect');
    const failing = {
      getItem: () => {
        throw new Error('blocked');
      },
      setItem: () => {
        throw new Error('full');
      },
    };
    expect(loadTerrainPaintMode(failing)).toBe('connect');
    expect(() => saveTerrainPaintMode('path', failing)).not.toThrow();
  });
});
