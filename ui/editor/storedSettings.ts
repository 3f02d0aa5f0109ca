import { autoColors, defaultSettings, settingsSchema, type Settings, type SettingsValues } from './settingsSchema';

/*
 * From the stored text to the settings the editor holds. Each step repairs one thing and hands the
 * same record on when it had nothing to do; nothing here fails: unreadable text gives an empty
 * record, unknown keys become extras and invalid values give way to their defaults.
 */

/** The stored record before it is checked, keyed as written. */
export type RawSettings = ReadonlyMap<string, unknown>;

/** The record a stored text holds; empty for no text, invalid JSON, an array or any non-object. */
export function parseSettingsJson(text: string | null): RawSettings {
  if (!text) return new Map();
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return new Map();
  }
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) return new Map();
  return new Map(Object.entries(parsed));
}

const pickerModeKey = 'picker.mode';

/**
 * Folds the picker mode that older versions kept in the browser's storage into the record.
 * `migrated` tells whether such a value existed at all: then the record is written back at once and
 * the old entry goes, even when the record already had a picker mode or the old value was no mode.
 */
export function migratePickerMode(raw: RawSettings, legacy: string | null): { raw: RawSettings; migrated: boolean } {
  if (legacy === null) return { raw, migrated: false };
  if (raw.has(pickerModeKey) || !settingsSchema.get(pickerModeKey)!.accepts(legacy)) return { raw, migrated: true };
  return { raw: new Map(raw).set(pickerModeKey, legacy), migrated: true };
}

/** Keys that older versions wrote under other names. */
const legacyKeyMoves: ReadonlyMap<string, string> = new Map([
  ['guide.iso.tileW', 'iso.guide.tileW'],
  ['guide.iso.ratioW', 'iso.guide.ratioW'],
  ['guide.iso.ratioH', 'iso.guide.ratioH'],
  ['guide.iso.color', 'iso.guide.color'],
  ['guide.iso.minZoom', 'iso.guide.minZoom'],
  ['guide.iso.lineMode', 'iso.snap.mode'],
  ['guide.iso.linePattern', 'iso.snap.pattern'],
  ['guide.iso.snapDegrees', 'iso.snap.degrees'],
]);

/** Moves each old key's value to its new name, unless the new name already holds one. */
export function migrateLegacyKeys(raw: RawSettings): RawSettings {
  if (![...legacyKeyMoves.keys()].some((key) => raw.has(key))) return raw;
  const moved = new Map(raw);
  for (const [legacyKey, key] of legacyKeyMoves) {
    if (!moved.has(legacyKey)) continue;
    const value = moved.get(legacyKey);
    moved.delete(legacyKey);
    if (!moved.has(key)) moved.set(key, value);
  }
  return moved;
}

/** A stored colour equal to its key's auto colour (in any letter case) becomes "auto" again. */
export function collapseAutoColors(raw: RawSettings): RawSettings {
  let collapsed: Map<string, unknown> | undefined;
  for (const [key, autoColor] of autoColors) {
    const value = raw.get(key);
    if (typeof value !== 'string' || value === 'auto' || value.toLowerCase() !== autoColor) continue;
    collapsed ??= new Map(raw);
    collapsed.set(key, 'auto');
  }
  return collapsed ?? raw;
}

/** The defaults overlaid with every stored value that passes its check; other keys are extras. */
export function splitSettings(raw: RawSettings): Settings {
  const values: Record<string, unknown> = defaultSettings();
  const extras = new Map<string, unknown>();
  for (const [key, value] of raw) {
    const entry = settingsSchema.get(key);
    if (!entry) extras.set(key, value);
    else if (entry.accepts(value)) values[key] = value;
  }
  return { values: values as SettingsValues, extras };
}

/** The whole chain, in the order the repairs depend on; `migrated` as `migratePickerMode` says. */
export function readStoredSettings(text: string | null, legacyPickerMode: string | null): Settings & { migrated: boolean } {
  const { raw, migrated } = migratePickerMode(parseSettingsJson(text), legacyPickerMode);
  return { ...splitSettings(collapseAutoColors(migrateLegacyKeys(raw))), migrated };
}
