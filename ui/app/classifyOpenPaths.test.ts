import { describe, expect, it } from 'vitest';
import { classifyOpenPaths, pathExtension, pathsOf } from './classifyOpenPaths';

describe('sorting brought-in paths', () => {
  it.each([
    ['/a/hero.ulo', 'ulo'],
    ['/a/HERO.PNG', 'png'],
    ['C:\\art\\walk.Belum', 'belum'],
    ['/a.b/noext', ''],
    ['/a/.ulo', ''],
    ['/a/archive.tar.gz', 'gz'],
  ])('%s has the extension "%s"', (path, extension) => {
    expect(pathExtension(path)).toBe(extension);
  });

  it('keeps documents in order and only the first picture; other files and dot-only names are ignored', () => {
    expect(classifyOpenPaths(['/d/x.png', '/d/y.ulo', '/d/z.gif', '/d/w.belum', '/d/.ulo', '/d/notes.txt'])).toEqual({
      docs: ['/d/y.ulo', '/d/w.belum'],
      image: '/d/x.png',
    });
    expect(classifyOpenPaths(['C:\\d\\A.ULO', 'C:\\d\\b.JPEG'])).toEqual({ docs: ['C:\\d\\A.ULO'], image: 'C:\\d\\b.JPEG' });
    expect(classifyOpenPaths([])).toEqual({ docs: [], image: null });
  });

  it('reads the texts of an event payload and nothing else', () => {
    expect(pathsOf(['/a.ulo', 3, null, '/b.ulo'])).toEqual(['/a.ulo', '/b.ulo']);
    expect(pathsOf(null)).toEqual([]);
    expect(pathsOf('/a.ulo')).toEqual([]);
  });
});
