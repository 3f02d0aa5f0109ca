import {
  defaultBrushTable,
  repairBrushTable,
  repairCustomBrushes,
  type BrushTable,
  type CustomBrush,
} from './brushPreferences';
import { defaultInkSettings, repairInkSettings, storedInkSettings, type InkSettings } from './inkPreferences';

export type LassoMode = 'polygon' | 'freehand';

export interface GradientOptions {
  source: 'fgbg' | 'ramp';
  bands: boolean;
  reverse: boolean;
}

/**
 * Tool options that come back after a restart without being settings: each lives in its own
 * local-storage entry, read once when the editor starts and written whenever it changes.
 */
export interface ToolPreferences {
  brushes: BrushTable;
  customBrushes: CustomBrush[];
  fillSampleAllLayers: boolean;
  moveScope: 'active' | 'all' | 'auto';
  wandContiguous: boolean;
  wandSampleAllLayers: boolean;
  pixelPerfect: boolean;
  isoShapeKind: 'cube' | 'cylinder' | 'cone';
  isoShapeEdges: boolean;
  shapeOutline: boolean;
  isoShapeChamfer: number;
  lassoFillMode: LassoMode;
  lassoSelectMode: LassoMode;
  inks: InkSettings;
  gradientOpts: GradientOptions;
}

/** How one preference is kept: its entry, its value when the entry is missing, and both directions. */
interface PreferenceEntry<Value> {
  key: string;
  fallback: () => Value;
  read: (text: string) => Value;
  write: (value: Value) => string;
}

/** Parses JSON, or gives the fallback for text that is none. */
function jsonEntry<Value>(
  key: string,
  fallback: () => Value,
  repair: (stored: unknown) => Value,
  write: (value: Value) => string = JSON.stringify,
): PreferenceEntry<Value> {
  return {
    key,
    fallback,
    read(text) {
      try {
        return repair(JSON.parse(text));
      } catch {
        return fallback();
      }
    },
    write,
  };
}

/** "1" is on and any other text off. */
function flagEntry(key: string, fallback: boolean): PreferenceEntry<boolean> {
  return { key, fallback: () => fallback, read: (text) => text === '1', write: (value) => (value ? '1' : '0') };
}

/** One of a few words; anything else gives the fallback. */
function wordEntry<const Word extends string>(key: string, words: readonly Word[], fallback: Word): PreferenceEntry<Word> {
  return {
    key,
    fallback: () => fallback,
    read: (text) => (words.includes(text as Word) ? (text as Word) : fallback),
    write: (value) => value,
  };
}

const lassoModes = ['polygon', 'freehand'] as const;

function chamferOf(text: string): number {
  const value = Number(text);
  return Number.isInteger(value) && value >= 0 && value <= 64 ? value : 0;
}

const preferenceEntries: { [Name in keyof ToolPreferences]: PreferenceEntry<ToolPreferences[Name]> } = {
  brushes: jsonEntry('uloeditor:brushes', defaultBrushTable, repairBrushTable),
  customBrushes: jsonEntry('uloeditor:customBrushes', () => [], repairCustomBrushes),
  fillSampleAllLayers: flagEntry('uloeditor:fillSampleAllLayers', false),
  moveScope: wordEntry('uloeditor:moveScope', ['active', 'all', 'auto'], 'auto'),
  wandContiguous: flagEntry('uloeditor:wandContiguous', true),
  wandSampleAllLayers: flagEntry('uloeditor:wandSampleAllLayers', false),
  pixelPerfect: flagEntry('uloeditor:pixelPerfect', false),
  isoShapeKind: wordEntry('uloeditor:isoShapeKind', ['cube', 'cylinder', 'cone'], 'cube'),
  isoShapeEdges: flagEntry('uloeditor:isoShapeEdges', false),
  shapeOutline: flagEntry('uloeditor:shapeOutline', false),
  isoShapeChamfer: { key: 'uloeditor:isoShapeChamfer', fallback: () => 0, read: chamferOf, write: String },
  lassoFillMode: wordEntry('uloeditor:lassoFillMode', lassoModes, 'freehand'),
  lassoSelectMode: wordEntry('uloeditor:lassoSelectMode', lassoModes, 'freehand'),
  inks: jsonEntry('uloeditor:inks', defaultInkSettings, repairInkSettings, storedInkSettings),
  gradientOpts: jsonEntry(
    'uloeditor:gradient',
    () => ({ source: 'fgbg', bands: false, reverse: false }),
    (stored) => {
      const record = stored !== null && typeof stored === 'object' ? (stored as Record<string, unknown>) : {};
      return { source: record.source === 'ramp' ? 'ramp' : 'fgbg', bands: record.bands === true, reverse: record.reverse === true };
    },
  ),
};

/** The local-storage entry of each preference. */
export const toolPreferenceKeys: ReadonlyMap<keyof ToolPreferences, string> = new Map(
  Object.entries(preferenceEntries).map(([name, entry]) => [name as keyof ToolPreferences, entry.key]),
);

function readPreference<Name extends keyof ToolPreferences>(storage: Storage | null, name: Name): ToolPreferences[Name] {
  const entry = preferenceEntries[name];
  let text: string | null = null;
  try {
    text = storage?.getItem(entry.key) ?? null;
  } catch {
    // Storage the page may not reach reads as missing.
  }
  return text === null ? entry.fallback() : entry.read(text);
}

/** Every preference, repaired; a missing or unreadable entry gives its default. */
export function readToolPreferences(storage: Storage | null): ToolPreferences {
  const names = Object.keys(preferenceEntries) as (keyof ToolPreferences)[];
  return Object.fromEntries(names.map((name) => [name, readPreference(storage, name)])) as unknown as ToolPreferences;
}

/** Keeps one preference; a write the storage refuses is dropped. */
export function writeToolPreference<Name extends keyof ToolPreferences>(
  storage: Storage | null,
  name: Name,
  value: ToolPreferences[Name],
): void {
  const entry = preferenceEntries[name];
  try {
    storage?.setItem(entry.key, entry.write(value));
  } catch {
    // Full or switched-off storage: the option still holds until the editor closes.
  }
}
