import { describe, expect, it } from 'vitest';
import { resolveExportTarget } from './resolveExportTarget';

describe('resolveExportTarget', () => {
  it('puts a plain relative path under the document folder', () => {
    expect(resolveExportTarget('/home/a/art/hero.ulo', 'out/hero.png')).toEqual({ ok: true, path: '/home/a/art/out/hero.png' });
    expect(resolveExportTarget('/hero.ulo', 'x.png')).toEqual({ ok: true, path: '//x.png' });
  });

  it.each([
    [42, 'target path must be a non-empty string'],
    ['', 'target path must be a non-empty string'],
    ['a\0b', 'target path contains a NUL byte'],
    ['a\\b.png', "target path must use '/' separators (no backslashes)"],
    ['/etc/x.png', 'absolute paths are not allowed — exports land next to the document (/home/a/art); pass a path relative to it'],
    ['C:x.png', 'absolute paths are not allowed — exports land next to the document (/home/a/art); pass a path relative to it'],
    ['../x.png', "target path must be plain relative segments (no '', '.', or '..')"],
    ['a//b.png', "target path must be plain relative segments (no '', '.', or '..')"],
    ['./x.png', "target path must be plain relative segments (no '', '.', or '..')"],
    ['out/', "target path must be plain relative segments (no '', '.', or '..')"],
  ])('refuses %j', (target, error) => {
    expect(resolveExportTarget('/home/a/art/hero.ulo', target)).toEqual({ ok: false, error });
  });
});
