import { describe, expect, it } from 'vitest';
import { dropWoffSources } from './woff2OnlyFontSources';

describe('dropWoffSources', () => {
  it.each([
    [
      'fallback after WOFF2',
      "url(./files/a-400-normal.woff2) format('woff2'), url(./files/a-400-normal.woff) format('woff')",
      "url(./files/a-400-normal.woff2) format('woff2')",
    ],
    [
      'fallback before WOFF2, double quotes',
      'url(a.woff) format("woff"), url(a.woff2) format("woff2")',
      'url(a.woff2) format("woff2")',
    ],
    [
      'fallback of a variable WOFF2',
      "url(g.woff2) format('woff2-variations'), url(g.woff) format('woff')",
      "url(g.woff2) format('woff2-variations')",
    ],
    [
      'beside a data address with commas of its own',
      "url(data:font/woff2;base64,AAAA,BBBB) format('woff2'), url(a.woff) format('woff')",
      "url(data:font/woff2;base64,AAAA,BBBB) format('woff2')",
    ],
  ])('drops the WOFF entry: %s', (_case, src, expected) => {
    expect(dropWoffSources(src)).toBe(expected);
  });

  it.each([
    ['local faces and other formats', "local('Geist'), url(a.woff2) format('woff2'), url(a.ttf) format('truetype')"],
    ['a face whose WOFF has no WOFF2 to fall back on', "url(a.woff) format('woff'), url(a.ttf) format('truetype')"],
  ])('leaves %s as they are', (_case, src) => {
    expect(dropWoffSources(src)).toBe(src);
  });
});
