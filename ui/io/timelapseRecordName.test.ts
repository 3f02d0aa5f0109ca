import { describe, expect, it } from 'vitest';
import { djb2, timelapseRecordName } from './timelapseRecordName';

/** djb2 worked out with exact integers, apart from the code under test. */
function djb2ByBigInt(text: string): string {
  let hash = 5381n;
  for (let i = 0; i < text.length; i++) hash = (hash * 33n + BigInt(text.charCodeAt(i))) % 2n ** 32n;
  return hash.toString(16);
}

describe('record file names', () => {
  it('name a document by its file name and the hash of its whole path', () => {
    expect(djb2ByBigInt('/Users/a/My Art.ulo')).toBe('dc311fd0');
    expect(timelapseRecordName('/Users/a/My Art.ulo')).toBe('My_Art.ulo-dc311fd0.rec');
  });

  it.each([
    ['/home/u/ドット絵.ulo', '____.ulo'],
    ['/home/u/a b;c$(x).ulo', 'a_b_c__x_.ulo'],
    ['/home/u/', 'doc'],
    ['/home/u/..', '..'],
  ])('%s becomes %s followed by its hash', (path, name) => {
    expect(timelapseRecordName(path)).toBe(`${name}-${djb2ByBigInt(path)}.rec`);
  });

  it('counts UTF-16 code units, as a character outside the basic plane has two', () => {
    expect(djb2('😀').toString(16)).toBe('762822');
    expect(djb2('')).toBe(5381);
  });
});
