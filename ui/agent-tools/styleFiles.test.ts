import { describe, expect, it } from 'vitest';
import { describeStyle } from './describeStyle';
import { mergeStyleFiles } from './mergeStyleFiles';
import { parseStyleFile } from './parseStyleFile';
import { parseFrontmatter, styleJson } from './styleFrontmatter';

/** The frontmatter of the lines as plain JSON. */
function rulesOf(...lines: string[]): unknown {
  return styleJson(parseFrontmatter(lines));
}

describe('the frontmatter subset', () => {
  it.each([
    ['an inline list keeps a quoted comma', ["palette: [a, 'b,c']"], { palette: ['a', 'b,c'] }],
    ['a nested map by indentation', ['outline:', '  hair: 1', '  body: 2'], { outline: { hair: 1, body: 2 } }],
    ['an empty rest with nothing below is null', ['outline:', 'size: 16'], { outline: null, size: 16 }],
    ['a block list', ['colors:', '  - "#ff0000"', '  - 3', '  -', 'next: x'], { colors: ['#ff0000', 3, null], next: 'x' }],
    [
      'scalars',
      ['a: true', 'b: false', 'c: ~', 'd: null', 'e: -1.5e2', 'f: .5', "g: 'quoted # not a comment'", 'h: 12px'],
      { a: true, b: false, c: null, d: null, e: -150, f: 0.5, g: 'quoted # not a comment', h: '12px' },
    ],
    ['comments after a blank or at the start', ['# heading', 'a: 1 # why', 'b: x#y'], { a: 1, b: 'x#y' }],
    ['inline maps and unclosed lists stay text', ['a: {x: 1}', 'b: [1, 2'], { a: '{x: 1}', b: '[1, 2' }],
    ['an empty inline list', ['a: []'], { a: [] }],
    ['quoted keys lose their quotes', ['"two words": 1', "'x': 2"], { 'two words': 1, x: 2 }],
    ['lines that are no key, or too deep, are skipped', ['a: 1', '    stray: 2', 'no colon here', ': empty key', 'b: 3'], { a: 1, b: 3 }],
    ['a deeper map ends at the first shallower line', ['a:', '  b:', '    c: 1', '  d: 2', 'e: 3'], { a: { b: { c: 1 }, d: 2 }, e: 3 }],
  ])('%s', (_name, lines, expected) => {
    expect(rulesOf(...lines)).toEqual(expected);
  });

  it('treats a key named like an object property as data', () => {
    const rules = parseFrontmatter(['__proto__: 1', 'constructor: 2']);
    expect(rules.get('__proto__')).toBe(1);
    expect(JSON.stringify(styleJson(rules))).toBe('{"__proto__":1,"constructor":2}');
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});

describe('a style file', () => {
  it('takes canon and templates out of the rules as lists of texts', () => {
    const file = parseStyleFile('\uFEFF---\r\ncanon: hero.ulo\r\ntemplates: [a.ulo, 3, b.ulo]\r\nline: 1\r\n---\r\n\r\n# Guide\r\n');
    expect(styleJson(file.rules!)).toEqual({ line: 1 });
    expect(file).toMatchObject({ canon: ['hero.ulo'], templates: ['a.ulo', 'b.ulo'], hasBody: true });
    expect(parseStyleFile('---\ncanon:\n  a: 1\n---\n').canon).toEqual([]);
  });

  it.each([
    ['no closing fence: no rules, all body', '---\nline: 1\n', null, true],
    ['no fence at the top', 'line: 1\n---\n', null, true],
    ['a fence with trailing blanks and an empty body', '---  \nline: 1\n--- \n  \n', { line: 1 }, false],
    ['an empty frontmatter', '---\n---\ntext', {}, true],
  ])('%s', (_name, text, rules, hasBody) => {
    const file = parseStyleFile(text);
    expect(file.rules === null ? null : styleJson(file.rules)).toEqual(rules);
    expect(file.hasBody).toBe(hasBody);
  });
});

describe('the cascade', () => {
  it('lets the nearest file win per key at every depth and replaces lists whole', () => {
    const near = parseStyleFile('---\noutline:\n  hair: 2\npalette: [a]\ncanon: x.ulo\n---\n');
    const far = parseStyleFile('---\noutline:\n  hair: 1\n  body: 3\npalette: [b, c]\nlight: top\ncanon: [x.ulo, y.ulo]\n---\n');
    const merged = mergeStyleFiles([near, far]);
    expect(styleJson(merged.rules!)).toEqual({ outline: { hair: 2, body: 3 }, palette: ['a'], light: 'top' });
    expect(merged.canon).toEqual(['x.ulo', 'y.ulo']);
    // The parsed files are not changed by merging.
    expect(styleJson(far.rules!)).toMatchObject({ outline: { hair: 1, body: 3 } });
    expect(mergeStyleFiles([parseStyleFile('just text'), parseStyleFile('more')]).rules).toBeNull();
  });

  it('resolves canon and templates against their file, keeps absolute entries, and adds the note only for a body', () => {
    const files = [
      { path: '/home/u/game/art/ZURAREZO.md', text: '---\ncanon: [hero.ulo, /abs/x.ulo]\n---\n' },
      { path: '/home/u/game/ZURAREZO.md', text: '---\ncanon: art/hero.ulo\ntemplates: t/base.ulo\nline: 1\n---\nDraw thick.' },
    ];
    const style = describeStyle(files)!;
    expect(style).toEqual({
      paths: ['/home/u/game/art/ZURAREZO.md', '/home/u/game/ZURAREZO.md'],
      rules: { line: 1 },
      canon: ['/home/u/game/art/hero.ulo', '/abs/x.ulo'],
      templates: ['/home/u/game/t/base.ulo'],
      note: expect.stringMatching(/^Structured rules only \(merged, nearest file wins\) — read the files at `paths`/),
    });
    expect(describeStyle([files[0]])).not.toHaveProperty('note');
    expect(describeStyle([])).toBeNull();
  });
});
