import { describe, expect, it } from 'vitest';
import { defaultSettings } from './settingsSchema';
import {
  collapseAutoColors,
  migrateLegacyKeys,
  migratePickerMode,
  parseSettingsJson,
  readStoredSettings,
  splitSettings,
} from './storedSettings';

const raw = (record: Record<string, unknown>) => new Map(Object.entries(record));

describe('reading stored settings', () => {
  it.each([null, '', 'not json', '[1,2]', '42', 'null', '"text"'])('reads %j as an empty record', (text) => {
    expect(parseSettingsJson(text).size).toBe(0);
  });

  it('keeps a key named like an object’s own members as a plain entry', () => {
    const parsed = parseSettingsJson('{"__proto__": {"x": 1}, "constructor": 2}');
    expect([...parsed.keys()]).toEqual(['__proto__', 'constructor']);
    const { extras } = splitSettings(parsed);
    expect(extras.get('__proto__')).toEqual({ x: 1 });
  });

  it('repairs values, collapses auto colours and keeps unknown keys as they are', () => {
    const settings = readStoredSettings(
      '{"grid.minZoom":0,"grid.color":"#14141A24","keymap.tool.pen":"P","tile.dim":55}',
      null,
    );
    expect(settings.values['grid.minZoom']).toBe(1);
    expect(settings.values['grid.color']).toBe('auto');
    expect(settings.values['tile.dim']).toBe(55);
    expect([...settings.extras]).toEqual([['keymap.tool.pen', 'P']]);
    expect(settings.migrated).toBe(false);
  });

  it('gives every default for a file holding an array', () => {
    const settings = readStoredSettings('[1,2]', null);
    expect(settings.values).toEqual(defaultSettings());
    expect(settings.extras.size).toBe(0);
  });

  it.each([
    ['no legacy value', {}, null, { migrated: false, mode: undefined }],
    ['a valid legacy value', {}, 'hsv', { migrated: true, mode: 'hsv' }],
    ['a legacy value beside a stored mode', { 'picker.mode': 'rgb' }, 'hsv', { migrated: true, mode: 'rgb' }],
    ['a legacy value that is no mode', {}, 'lab', { migrated: true, mode: undefined }],
  ])('migrates the picker mode with %s', (_case, record, legacy, expected) => {
    const before = raw(record);
    const result = migratePickerMode(before, legacy);
    expect(result.migrated).toBe(expected.migrated);
    expect(result.raw.get('picker.mode')).toBe(expected.mode);
    expect(before).toEqual(raw(record));
  });

  it('moves legacy keys to their new names without overwriting newer values', () => {
    const before = raw({ 'guide.iso.tileW': 20, 'iso.guide.tileW': 24, 'guide.iso.lineMode': 'fixed', other: 1 });
    const moved = migrateLegacyKeys(before);
    expect(Object.fromEntries(moved)).toEqual({ 'iso.guide.tileW': 24, 'iso.snap.mode': 'fixed', other: 1 });
    expect(before.has('guide.iso.tileW')).toBe(true);
    const untouched = raw({ 'iso.guide.tileW': 24 });
    expect(migrateLegacyKeys(untouched)).toBe(untouched);
  });

  it('collapses only colours equal to their own auto colour', () => {
    const before = raw({ 'grid.color': '#14141A24', 'grid.base.color': '#14141a24', 'checker.color2': '#FFFFFF' });
    expect(Object.fromEntries(collapseAutoColors(before))).toEqual({
      'grid.color': 'auto',
      'grid.base.color': '#14141a24',
      'checker.color2': 'auto',
    });
    const nothing = raw({ 'grid.color': '#000000' });
    expect(collapseAutoColors(nothing)).toBe(nothing);
  });

  it('applies the legacy moves before checking values', () => {
    const settings = readStoredSettings('{"guide.iso.snapDegrees": 30, "guide.iso.color": "#14141A30"}', 'rgb');
    expect(settings.values['iso.snap.degrees']).toBe(30);
    expect(settings.values['iso.guide.color']).toBe('auto');
    expect(settings.values['picker.mode']).toBe('rgb');
    expect(settings.extras.size).toBe(0);
    expect(settings.migrated).toBe(true);
  });
});
