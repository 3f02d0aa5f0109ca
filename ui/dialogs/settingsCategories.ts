import { keymapResetPatch } from '../editor/keymapEditing';
import { defaultSettings, type SettingKey, type SettingsExtras, type SettingsValues } from '../editor/settingsSchema';
import type { ExtrasPatch } from '../editor/settingsStore';

/** The settings dialog's categories in the order its navigation lists them. */
export const settingsCategories = ['display', 'input', 'iso', 'keymap', 'color', 'agent'] as const;
export type SettingsCategory = (typeof settingsCategories)[number];

export const settingsCategoryLabelKeys = {
  display: 'settings.catDisplay',
  input: 'settings.catInput',
  iso: 'settings.catIso',
  keymap: 'settings.catKeymap',
  color: 'settings.catColor',
  agent: 'settings.catAgent',
} as const satisfies Record<SettingsCategory, string>;

/** The keys a category's reset restores; the shortcuts keep theirs in the extras instead. */
export const settingsCategoryKeys: Readonly<Record<SettingsCategory, readonly SettingKey[]>> = {
  display: [
    'ui.language',
    'appearance.theme',
    'ui.textScale',
    'grid.color',
    'grid.minZoom',
    'grid.base.color',
    'grid.base.minZoom',
    'tile.rings',
    'tile.dim',
    'tile.seam',
    'checker.size',
    'checker.color1',
    'checker.color2',
    'onion.before',
    'onion.after',
    'onion.prevColor',
    'onion.nextColor',
    'onion.position',
    'doc.newWidth',
    'doc.newHeight',
    'doc.newPalette',
  ],
  input: ['zoom.wheel', 'zoom.center', 'pen.rightClick', 'cursor.snap', 'palette.returnToColorTool', 'undo.toggleMode', 'timelapse.record'],
  iso: [
    'iso.enabled',
    'iso.guide.tileW',
    'iso.guide.ratioW',
    'iso.guide.ratioH',
    'iso.guide.color',
    'iso.guide.minZoom',
    'iso.snap.mode',
    'iso.snap.pattern',
    'iso.snap.degrees',
  ],
  keymap: [],
  color: ['picker.mode'],
  agent: ['agent.enabled', 'agent.cliPath', 'agent.codexPath'],
};

/** What resetting a category changes: its keys back to their defaults, or for the shortcuts every override removed. */
export interface CategoryReset {
  values: Partial<SettingsValues>;
  extras: ExtrasPatch;
}

export function categoryReset(category: SettingsCategory, extras: SettingsExtras): CategoryReset {
  if (category === 'keymap') return { values: {}, extras: keymapResetPatch(extras) };
  const defaults = defaultSettings();
  const values: Partial<Record<SettingKey, unknown>> = {};
  for (const key of settingsCategoryKeys[category]) values[key] = defaults[key];
  return { values: values as Partial<SettingsValues>, extras: {} };
}

/** A typed number as a setting stores it: rounded and held to min..max; null when the text is no finite number. */
export function settingNumberFromText(text: string, min: number, max: number): number | null {
  if (text.trim() === '') return null;
  const value = Number(text);
  if (!Number.isFinite(value)) return null;
  return Math.min(max, Math.max(min, Math.round(value)));
}

/** A typed colour as a setting stores it: trimmed, lower-cased, "#" in front; null unless six or eight hex digits. */
export function settingColorFromText(text: string): string | null {
  const trimmed = text.trim().toLowerCase();
  const colour = trimmed.startsWith('#') ? trimmed : `#${trimmed}`;
  return /^#(?:[0-9a-f]{6}|[0-9a-f]{8})$/.test(colour) ? colour : null;
}
