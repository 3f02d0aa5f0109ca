import type { SettingKey, Settings, SettingsValues } from './settingsSchema';
import type { SettingsStorage } from './settingsStorage';
import { serializeSettings } from './settingsText';
import { readStoredSettings } from './storedSettings';

/** How long the settings stay unchanged before they are written. */
export const settingsSaveDelay = 500;

/** A change of extras: each key set to its value, or removed when the value is undefined. */
export type ExtrasPatch = Readonly<Record<string, unknown>>;

/**
 * The settings while the editor runs: loaded once, changed in memory at once and written after a
 * quiet period, so that a burst of changes (a slider being dragged) is one write. Read by React
 * through `subscribe` and `getSnapshot`; a change makes a new snapshot.
 */
export class SettingsStore {
  private settings: Settings | undefined;
  private readonly listeners = new Set<() => void>();
  private saveTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly savesRunning = new Set<Promise<void>>();

  constructor(private readonly storage: SettingsStorage) {}

  /**
   * Reads, repairs and keeps the stored settings. When `stillWanted` says no by then (the editor
   * went away while the file was read), nothing is kept. A picker mode left by an older version is
   * written into the settings at once and its old entry removed.
   */
  async load(stillWanted: () => boolean = () => true): Promise<void> {
    const text = await this.storage.loadText();
    const { values, extras, migrated } = readStoredSettings(text, this.storage.readLegacyPickerMode());
    if (!stillWanted()) return;
    this.settings = { values, extras };
    this.notify();
    if (!migrated) return;
    try {
      await this.storage.saveText(serializeSettings(values, extras));
      this.storage.removeLegacyPickerMode();
    } catch (error) {
      console.error('Failed to migrate settings:', error);
    }
  }

  /** The settings, or undefined until they are loaded. */
  getSnapshot = (): Settings | undefined => this.settings;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  /** Replaces one value; ignored before the settings are loaded. */
  setSetting = <Key extends SettingKey>(key: Key, value: SettingsValues[Key]): void => {
    if (!this.settings) return;
    this.change({ values: { ...this.settings.values, [key]: value }, extras: this.settings.extras });
  };

  /** Sets each extra of the patch, or removes it where the patch holds undefined. */
  setExtras = (patch: ExtrasPatch): void => {
    if (!this.settings) return;
    const extras = new Map(this.settings.extras);
    for (const [key, value] of Object.entries(patch)) {
      if (value === undefined) extras.delete(key);
      else extras.set(key, value);
    }
    this.change({ values: this.settings.values, extras });
  };

  /** Writes a change still waiting for its quiet period now, and waits for every write under way. */
  flush = async (): Promise<void> => {
    if (this.saveTimer !== undefined) {
      clearTimeout(this.saveTimer);
      this.saveTimer = undefined;
      this.save();
    }
    await Promise.all(this.savesRunning);
  };

  private change(next: Settings): void {
    this.settings = next;
    this.notify();
    if (this.saveTimer !== undefined) clearTimeout(this.saveTimer);
    this.saveTimer = setTimeout(() => {
      this.saveTimer = undefined;
      this.save();
    }, settingsSaveDelay);
  }

  /** Writes the settings as they are now; a failure keeps them in memory for the next change. */
  private save(): void {
    const { values, extras } = this.settings!;
    const saving = this.storage.saveText(serializeSettings(values, extras)).then(
      () => undefined,
      (error: unknown) => console.error('Failed to save settings:', error),
    );
    this.savesRunning.add(saving);
    void saving.finally(() => this.savesRunning.delete(saving));
  }

  private notify(): void {
    for (const listener of [...this.listeners]) listener();
  }
}
