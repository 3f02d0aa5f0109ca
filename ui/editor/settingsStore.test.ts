import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SettingsStorage } from './settingsStorage';
import { settingsSaveDelay, SettingsStore } from './settingsStore';

/** A settings storage that records what is written and can be told to fail. */
function recordingStorage(text: string | null = null, legacy: string | null = null) {
  const writes: string[] = [];
  const state = { failWrites: false, legacy };
  const storage: SettingsStorage = {
    loadText: async () => text,
    async saveText(next) {
      if (state.failWrites) throw 'disk full';
      writes.push(next);
    },
    readLegacyPickerMode: () => state.legacy,
    removeLegacyPickerMode: () => void (state.legacy = null),
  };
  return { storage, writes, state };
}

const written = (text: string) => JSON.parse(text) as Record<string, unknown>;

describe('settings store', () => {
  let errors: unknown[][];
  beforeEach(() => {
    vi.useFakeTimers();
    errors = [];
    vi.spyOn(console, 'error').mockImplementation((...args: unknown[]) => void errors.push(args));
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('writes two changes 200 ms apart once, 500 ms after the second', async () => {
    const { storage, writes } = recordingStorage('{"keymap.tool.pen":"P"}');
    const store = new SettingsStore(storage);
    await store.load();
    store.setSetting('grid.minZoom', 4);
    await vi.advanceTimersByTimeAsync(200);
    store.setExtras({ 'keymap.tool.eraser': 'E', 'keymap.tool.pen': undefined });
    await vi.advanceTimersByTimeAsync(settingsSaveDelay - 1);
    expect(writes).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(writes).toHaveLength(1);
    expect(written(writes[0])).toMatchObject({ 'grid.minZoom': 4, 'keymap.tool.eraser': 'E' });
    expect(written(writes[0])).not.toHaveProperty('keymap.tool.pen');
    await vi.advanceTimersByTimeAsync(5000);
    expect(writes).toHaveLength(1);
  });

  it('builds each change on the latest settings and tells subscribers', async () => {
    const { storage } = recordingStorage();
    const store = new SettingsStore(storage);
    const seen: number[] = [];
    store.subscribe(() => seen.push(store.getSnapshot()!.values['tile.dim']));
    await store.load();
    store.setSetting('tile.dim', 50);
    store.setSetting('tile.rings', 2);
    expect(store.getSnapshot()!.values).toMatchObject({ 'tile.dim': 50, 'tile.rings': 2 });
    expect(seen).toEqual([100, 50, 50]);
  });

  it('ignores changes before the settings are loaded', async () => {
    const { storage, writes } = recordingStorage();
    const store = new SettingsStore(storage);
    store.setSetting('tile.dim', 50);
    store.setExtras({ x: 1 });
    expect(store.getSnapshot()).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1000);
    expect(writes).toHaveLength(0);
  });

  it('keeps nothing when the editor went away while loading', async () => {
    const { storage } = recordingStorage();
    const store = new SettingsStore(storage);
    await store.load(() => false);
    expect(store.getSnapshot()).toBeUndefined();
  });

  it('logs a failed save, keeps the change and writes it with the next change', async () => {
    const { storage, writes, state } = recordingStorage();
    const store = new SettingsStore(storage);
    await store.load();
    state.failWrites = true;
    store.setSetting('tile.dim', 50);
    await vi.advanceTimersByTimeAsync(settingsSaveDelay);
    expect(errors).toEqual([['Failed to save settings:', 'disk full']]);
    expect(store.getSnapshot()!.values['tile.dim']).toBe(50);
    state.failWrites = false;
    store.setSetting('tile.rings', 2);
    await vi.advanceTimersByTimeAsync(settingsSaveDelay);
    expect(written(writes[0])).toMatchObject({ 'tile.dim': 50, 'tile.rings': 2 });
  });

  it('writes a waiting change at once when flushed, and nothing when none waits', async () => {
    const { storage, writes } = recordingStorage();
    const store = new SettingsStore(storage);
    await store.load();
    await store.flush();
    expect(writes).toHaveLength(0);
    store.setSetting('tile.dim', 50);
    await store.flush();
    expect(writes).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(writes).toHaveLength(1);
  });

  it('writes a migrated picker mode at once and removes the legacy entry', async () => {
    const { storage, writes, state } = recordingStorage('{"tile.dim": 5}', 'hsv');
    const store = new SettingsStore(storage);
    await store.load();
    expect(writes).toHaveLength(1);
    expect(written(writes[0])).toMatchObject({ 'picker.mode': 'hsv', 'tile.dim': 100 });
    expect(state.legacy).toBeNull();
  });

  it('keeps the legacy entry and the loaded settings when the migration cannot be written', async () => {
    const { storage, state } = recordingStorage(null, 'rgb');
    state.failWrites = true;
    const store = new SettingsStore(storage);
    await store.load();
    expect(errors).toEqual([['Failed to migrate settings:', 'disk full']]);
    expect(state.legacy).toBe('rgb');
    expect(store.getSnapshot()!.values['picker.mode']).toBe('rgb');
  });
});
