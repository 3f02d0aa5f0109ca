import { describe, expect, it } from 'vitest';
import { nameGifFile, planSequenceFiles } from './exportFileNames';
import { framesDocument } from './exportFixtures';
import { sanitizeFileName } from './sanitizeFileName';

describe('sanitizeFileName', () => {
  it('replaces every character some file system refuses, and nothing else', () => {
    expect(sanitizeFileName('a/b\\c:d*e?f"g<h>i|j\u0001k\tl')).toBe('a_b_c_d_e_f_g_h_i_j_k_l');
    expect(sanitizeFileName(' 50% walk (v2) ')).toBe(' 50% walk (v2) ');
  });
});

describe('planSequenceFiles', () => {
  it('numbers with at least three digits, more when the frame count needs them', () => {
    const twelve = planSequenceFiles(framesDocument(12), { baseName: 'hero', tagName: 'run' });
    expect([twelve[0].filename, twelve[11].filename]).toEqual(['hero_run_001.png', 'hero_run_012.png']);
    const thousand = planSequenceFiles(framesDocument(1000, 1, 1), { baseName: 'hero' });
    expect([thousand[0].filename, thousand[999].filename]).toEqual(['hero_0001.png', 'hero_1000.png']);
  });

  it('takes the given frames in their order and falls back to "untitled"', () => {
    const files = planSequenceFiles(framesDocument(3), { frameIds: ['f3', 'f1'], baseName: '', tagName: 'a/b' });
    expect(files).toEqual([
      { frameId: 'f3', filename: 'untitled_a_b_001.png' },
      { frameId: 'f1', filename: 'untitled_a_b_002.png' },
    ]);
  });
});

describe('nameGifFile', () => {
  it.each([
    ['hero', undefined, 'hero.gif'],
    ['hero', 'walk', 'hero_walk.gif'],
    ['', 'run', 'untitled_run.gif'],
    ['a:b', 'c|d', 'a_b_c_d.gif'],
  ])('names %j with tag %j %j', (base, tag, expected) => {
    expect(nameGifFile(base, tag)).toBe(expected);
  });
});
