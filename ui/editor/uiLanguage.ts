import { uiTextCatalog, type UiLanguage, type UiTextTable } from '../resources/uiTextCatalog';
import { isMacPlatform } from './macPlatform';
import { withPlatformKeyNamesTable } from './platformKeyNames';
import { useSettings } from './settingsContext';
import type { SettingsValues } from './settingsSchema';

/**
 * The language the interface speaks: the one the user chose, or with "system" Japanese when the
 * web view's language is Japanese (any region) and English for every other language.
 */
export function resolveLanguage(setting: SettingsValues['ui.language'], browserLanguage: string): UiLanguage {
  if (setting !== 'system') return setting;
  return browserLanguage.toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

/** The web view's own language; empty where the page runs without a browser. */
function browserLanguage(): string {
  return typeof navigator === 'undefined' ? '' : navigator.language;
}

export function useUiLanguage(): UiLanguage {
  return resolveLanguage(useSettings().settings['ui.language'], browserLanguage());
}

/**
 * The interface's texts in a language, with the keys named as this system names them: the texts
 * are written with the Mac's symbols (⌘, ⌥, ⇧), which read as Ctrl, Alt and Shift elsewhere.
 */
export function uiTextFor(language: UiLanguage): UiTextTable {
  const table = uiTextCatalog[language];
  return isMacPlatform() ? table : withPlatformKeyNamesTable(table);
}

/** The interface's texts in the language the settings choose. */
export function useUiText(): UiTextTable {
  return uiTextFor(useUiLanguage());
}
