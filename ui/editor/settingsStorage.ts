import type { ShellPort } from '../shell';
import { settingsFolderName } from './settingsSchema';

/** Where the settings text lives, and the one entry that older versions kept beside it. */
export interface SettingsStorage {
  /** The stored text, or null when there is none or it cannot be read. */
  loadText(): Promise<string | null>;
  /** Replaces the stored text; rejects when it cannot be written. */
  saveText(text: string): Promise<void>;
  readLegacyPickerMode(): string | null;
  removeLegacyPickerMode(): void;
}

/** The local-storage entry that holds the settings in a plain browser. */
export const browserSettingsKey = 'uloeditor.settings';

/** Where older versions kept the colour picker's mode. */
export const legacyPickerModeKey = 'belum.pickerMode';

const settingsFileName = 'settings.json';

/**
 * The settings of the application: inside the application (and under the test shell) the file
 * `settings.json` in the settings folder of the home folder, reached through the shell's file access;
 * in a plain browser the local-storage entry. The legacy entry is always in local storage.
 */
export function settingsStorage(port: ShellPort, local: Storage | null): SettingsStorage {
  const legacy = {
    readLegacyPickerMode: () => readEntry(local, legacyPickerModeKey),
    removeLegacyPickerMode: () => local?.removeItem(legacyPickerModeKey),
  };
  if (port.kind === 'browser') {
    return {
      ...legacy,
      loadText: async () => readEntry(local, browserSettingsKey),
      async saveText(text) {
        if (!local) throw new Error('local storage is not available');
        local.setItem(browserSettingsKey, text);
      },
    };
  }
  const folder = settingsFolderOf(port);
  return {
    ...legacy,
    async loadText() {
      try {
        const text = await port.invoke('plugin:fs|read_text_file', { path: `${await folder()}/${settingsFileName}` });
        return typeof text === 'string' ? text : null;
      } catch {
        return null;
      }
    },
    async saveText(text) {
      const path = await folder();
      await port.invoke('plugin:fs|mkdir', { path, recursive: true });
      await port.invoke('plugin:fs|write_text_file', { path: `${path}/${settingsFileName}`, data: text });
    },
  };
}

function readEntry(local: Storage | null, key: string): string | null {
  try {
    return local?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/** The settings folder's path, from the home folder the shell names; asked once it is known. */
function settingsFolderOf(port: ShellPort): () => Promise<string> {
  let known: string | undefined;
  return async () => {
    if (known !== undefined) return known;
    const home = await port.invoke('plugin:path|resolve_directory', { directory: 'home' });
    if (typeof home !== 'string' || !home.startsWith('/')) throw new Error('the shell named no home folder');
    known = `${home.replace(/\/+$/, '')}/${settingsFolderName}`;
    return known;
  };
}
