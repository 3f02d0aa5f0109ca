import { createContext, useContext } from 'react';
import { resolveAutoColor, type SettingKey, type SettingsExtras, type SettingsValues } from './settingsSchema';
import type { ExtrasPatch } from './settingsStore';

/** What components get of the settings. */
export interface SettingsApi {
  settings: SettingsValues;
  extras: SettingsExtras;
  setSetting<Key extends SettingKey>(key: Key, value: SettingsValues[Key]): void;
  setExtras(patch: ExtrasPatch): void;
  /** Writes a change still waiting for its quiet period now (before the window closes). */
  flushSettings(): Promise<void>;
}

export const SettingsContext = createContext<SettingsApi | null>(null);

export function useSettings(): SettingsApi {
  const api = useContext(SettingsContext);
  if (!api) throw new Error('useSettings must be used inside <SettingsProvider>');
  return api;
}

export function useSetting<Key extends SettingKey>(
  key: Key,
): [SettingsValues[Key], (value: SettingsValues[Key]) => void] {
  const { settings, setSetting } = useSettings();
  return [settings[key], (value) => setSetting(key, value)];
}

/** The keys whose value is a colour (or "auto"). */
type ColorSettingKey =
  | 'grid.color'
  | 'grid.base.color'
  | 'iso.guide.color'
  | 'checker.color1'
  | 'checker.color2'
  | 'onion.prevColor'
  | 'onion.nextColor';

/** A colour setting's colour, "auto" resolved. */
export function useColorSetting(key: ColorSettingKey): string {
  return resolveAutoColor(key, useSettings().settings[key]);
}
