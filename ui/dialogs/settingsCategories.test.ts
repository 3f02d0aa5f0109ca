import { describe, expect, it } from 'vitest';
import { defaultSettings, settingKeys } from '../editor/settingsSchema';
import { categoryReset, settingColorFromText, settingNumberFromText, settingsCategories, settingsCategoryKeys } from './settingsCategories';

describe('typed values', () => {
  it.each([
    ['250', 1, 200, 200],
    ['2.6', 0, 4, 3],
    ['9', 0, 4, 4],
    ['-3', 1, 40, 1],
    ['', 1, 40, null],
    ['abc', 1, 40, null],
    ['Infinity', 1, 40, null],
  ])('%s within %i..%i stores %s', (text, min, max, stored) => {
    expect(settingNumberFromText(text, min, max)).toBe(stored);
  });

  it.each([
    ['AABBCC', '#aabbcc'],
    ['  #D6584E52 ', '#d6584e52'],
    ['abcde', null],
    ['#abcdefg', null],
    ['12345678', '#12345678'],
    ['#1234567', null],
  ])('colour %j stores %s', (text, stored) => {
    expect(settingColorFromText(text)).toBe(stored);
  });
});

describe('categories', () => {
  it('every setting shown in the dialog belongs to exactly one category', () => {
    const listed = settingsCategories.flatMap((category) => settingsCategoryKeys[category]);
    expect(new Set(listed).size).toBe(listed.length);
    for (const key of listed) expect(settingKeys).toContain(key);
  });

  it('a reset restores the category defaults; the shortcuts reset touches only keymap extras', () => {
    const extras = new Map<string, unknown>([
      ['keymap.edit.undo', ['Mod+U']],
      ['other', 1],
    ]);
    const display = categoryReset('display', extras);
    expect(display.extras).toEqual({});
    expect(display.values['grid.color']).toBe('auto');
    expect(Object.keys(display.values)).toEqual(settingsCategoryKeys.display);
    expect(categoryReset('agent', extras).values).toEqual({
      'agent.enabled': defaultSettings()['agent.enabled'],
      'agent.cliPath': '',
      'agent.codexPath': '',
    });
    expect(categoryReset('keymap', extras)).toEqual({ values: {}, extras: { 'keymap.edit.undo': undefined } });
  });
});
