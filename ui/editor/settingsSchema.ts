/*
 * The application settings: one flat record of dotted keys, each with a check and a default.
 * Keys the table does not know (keymap overrides, keys of other versions) travel beside the values
 * as extras and are written back unchanged.
 */

/** One key's description: what it accepts and what it holds when nothing valid was stored. */
export interface SettingSpec<Value> {
  readonly default: Value;
  readonly accepts: (value: unknown) => value is Value;
}

function choice<const Choices extends readonly string[]>(
  choices: Choices,
  fallback: Choices[number],
): SettingSpec<Choices[number]> {
  return {
    default: fallback,
    accepts: (value): value is Choices[number] => typeof value === 'string' && choices.includes(value),
  };
}

/** A whole number within min..max; a numeric text or a fraction is refused. */
function integer(min: number, max: number, fallback: number): SettingSpec<number> {
  return {
    default: fallback,
    accepts: (value): value is number => Number.isInteger(value) && (value as number) >= min && (value as number) <= max,
  };
}

const colourPattern = /^#(?:[0-9a-f]{6}|[0-9a-f]{8})$/i;

function isColourText(value: unknown): value is string {
  return typeof value === 'string' && colourPattern.test(value);
}

function colour(fallback: string): SettingSpec<string> {
  return { default: fallback, accepts: isColourText };
}

/** A colour, or "auto" for the colour that follows the editor's own look. */
const autoColour: SettingSpec<string> = {
  default: 'auto',
  accepts: (value): value is string => value === 'auto' || isColourText(value),
};

function text(fallback: string): SettingSpec<string> {
  return { default: fallback, accepts: (value): value is string => typeof value === 'string' };
}

function flag(fallback: boolean): SettingSpec<boolean> {
  return { default: fallback, accepts: (value): value is boolean => typeof value === 'boolean' };
}

/** Every setting in its display order. */
const settingsTable = {
  'ui.language': choice(['system', 'ja', 'en'], 'system'),
  'appearance.theme': choice(['system', 'light', 'dark'], 'system'),
  'ui.textScale': choice(['100', '110', '125', '150'], '100'),
  'grid.color': autoColour,
  'grid.minZoom': integer(1, 40, 1),
  'grid.base.color': autoColour,
  'grid.base.minZoom': integer(1, 40, 1),
  'iso.enabled': flag(false),
  'iso.guide.tileW': integer(2, 128, 16),
  'iso.guide.ratioW': integer(1, 8, 2),
  'iso.guide.ratioH': integer(1, 8, 1),
  'iso.guide.color': autoColour,
  'iso.guide.minZoom': integer(1, 40, 1),
  'iso.snap.mode': choice(['auto', 'fixed'], 'auto'),
  'iso.snap.pattern': text('2'),
  'iso.snap.degrees': integer(1, 45, 12),
  'tile.rings': integer(1, 2, 1),
  'tile.dim': integer(10, 100, 100),
  'tile.seam': flag(false),
  'tile.scope': choice(['all', 'group', 'layer'], 'all'),
  'warp.jitter': flag(false),
  'warp.jitterStrength': integer(0, 100, 100),
  'warp.jitterTarget': choice(['all', 'noOutline', 'texture'], 'noOutline'),
  'warp.jitterSeed': integer(1, 2147483647, 1),
  'warp.jitterGrain': integer(1, 8, 2),
  'stage.transparent': flag(false),
  'timeline.preview': flag(true),
  'slice.overlay': flag(true),
  'checker.size': integer(2, 64, 8),
  'checker.color1': autoColour,
  'checker.color2': autoColour,
  'onion.before': integer(0, 4, 1),
  'onion.after': integer(0, 4, 1),
  'onion.prevColor': colour('#3f589652'),
  'onion.nextColor': colour('#d6584e52'),
  'onion.position': choice(['behind', 'front'], 'behind'),
  'doc.newWidth': integer(1, 200, 32),
  'doc.newHeight': integer(1, 200, 32),
  'doc.newPalette': text('none'),
  'zoom.wheel': choice(['scroll', 'zoom'], 'scroll'),
  'zoom.center': choice(['cursor', 'view'], 'cursor'),
  'pen.rightClick': choice(['menu', 'eyedropper', 'eraser'], 'menu'),
  'cursor.snap': flag(true),
  'palette.returnToColorTool': flag(false),
  'undo.toggleMode': flag(false),
  'timelapse.record': flag(true),
  'picker.mode': choice(['okhsl', 'hsv', 'rgb'], 'okhsl'),
  'agent.enabled': flag(false),
  'agent.cliPath': text(''),
  'agent.codexPath': text(''),
} as const;

export type SettingKey = keyof typeof settingsTable;

/** The value of every setting. */
export type SettingsValues = {
  [Key in SettingKey]: (typeof settingsTable)[Key] extends SettingSpec<infer Value> ? Value : never;
};

/** Keys the table does not know, with their values as stored. */
export type SettingsExtras = ReadonlyMap<string, unknown>;

/** The settings as the editor holds them. */
export interface Settings {
  readonly values: SettingsValues;
  readonly extras: SettingsExtras;
}

/** The keys in display order. */
export const settingKeys = Object.keys(settingsTable) as SettingKey[];

/** The table by key, for keys read from a file. */
export const settingsSchema: ReadonlyMap<string, SettingSpec<unknown>> = new Map(Object.entries(settingsTable));

export function isSettingKey(key: string): key is SettingKey {
  return settingsSchema.has(key);
}

/** The folder in the home folder that holds the settings file. */
export const settingsFolderName = '.uloeditor';

export function defaultSettings(): SettingsValues {
  return Object.fromEntries(settingKeys.map((key) => [key, settingsTable[key].default])) as SettingsValues;
}

/** The colours that "auto" stands for. */
export const autoColors: ReadonlyMap<SettingKey, string> = new Map<SettingKey, string>([
  ['grid.color', '#14141a24'],
  ['grid.base.color', '#14141a4d'],
  ['iso.guide.color', '#14141a30'],
  ['checker.color1', '#e0e2e8'],
  ['checker.color2', '#ffffff'],
]);

/** The colour a setting stands for: its auto colour when it holds "auto". */
export function resolveAutoColor(key: SettingKey, value: string): string {
  if (value !== 'auto') return value;
  return autoColors.get(key) ?? value;
}
