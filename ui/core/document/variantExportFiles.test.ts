import { describe, expect, it } from 'vitest';
import { sanitizeFileStem } from './fileStem';
import type { Palette } from './palette';
import { variantExportFiles } from './variantExportFiles';

function paletteWithVariants(...names: string[]): Palette {
  return { colors: [0], variants: names.map((name, i) => ({ id: `variant-${i}`, name, colors: [] })) };
}

describe('variantExportFiles', () => {
  it('names the base image after the title and each variant after both', () => {
    expect(variantExportFiles(paletteWithVariants('Night', 'Dusk'), 'Hero', 'gif')).toEqual({
      items: [
        { variantId: null, name: 'Hero', filename: 'Hero.gif' },
        { variantId: 'variant-0', name: 'Night', filename: 'Hero_Night.gif' },
        { variantId: 'variant-1', name: 'Dusk', filename: 'Hero_Dusk.gif' },
      ],
      collision: null,
    });
  });

  it('reports the first file name that repeats one before it, ignoring case', () => {
    const files = variantExportFiles(paletteWithVariants('Night', 'night', 'NIGHT'), 'Hero');
    expect(files.collision).toBe('Hero_night.png');
    expect(files.items).toHaveLength(4);
  });

  it('falls back to "untitled" for an empty stem', () => {
    expect(variantExportFiles({ colors: [0] }, '   ').items[0].filename).toBe('untitled.png');
    expect(variantExportFiles({ colors: [0] }, '/:*').items[0].filename).toBe('___.png');
  });
});

describe('sanitizeFileStem', () => {
  it('trims and replaces path separators, wildcards and control characters', () => {
    expect(sanitizeFileStem('  a/b\\c?d%e*f:g|h"i<j>k  ')).toBe('a_b_c_d_e_f_g_h_i_j_k');
    expect(sanitizeFileStem('tab\there\u0001é')).toBe('tab_here_é');
  });
});
