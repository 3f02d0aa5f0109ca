import { describe, expect, it } from 'vitest';
import { resolveLanguage } from './uiLanguage';

describe('interface language', () => {
  it.each([
    ['system', 'ja-JP', 'ja'],
    ['system', 'JA', 'ja'],
    ['system', 'ja', 'ja'],
    ['system', 'en-GB', 'en'],
    ['system', 'de-DE', 'en'],
    ['system', '', 'en'],
    ['en', 'ja-JP', 'en'],
    ['ja', 'en-US', 'ja'],
  ] as const)('setting %s with the web view in %j speaks %s', (setting, browser, language) => {
    expect(resolveLanguage(setting, browser)).toBe(language);
  });
});
