import { describe, expect, it } from 'vitest';
import { customStartSize, defaultImportScale, keptAspect, scaledImportSize, typedSide } from './imageImportChoices';

/** A picture of w × h made of block × block squares of alternating colours. */
function blocks(width: number, height: number, block: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const on = (Math.floor(x / block) + Math.floor(y / block)) % 2;
      rgba.set([on * 200, 40, 90, 255], (y * width + x) * 4);
    }
  }
  return rgba;
}

describe('defaultImportScale', () => {
  it.each([
    // [picture w, h, block, canvas side, expected]
    [64, 64, 4, 32, '1/4'],
    [80, 80, 10, 256, '1/10'],
    [30, 30, 1, 32, 'original'],
    [100, 60, 1, 64, '1/2'],
    [500, 500, 1, 64, '1/8'],
    [2000, 2000, 1, 64, '1/10'],
  ] as const)('%i×%i in blocks of %i on a %i canvas → %s', (width, height, block, canvas, expected) => {
    expect(defaultImportScale(blocks(width, height, block), { width, height }, { width: canvas, height: canvas })).toBe(expected);
  });
});

describe('import sizes', () => {
  it('divides and rounds each side, never below one pixel', () => {
    expect(scaledImportSize({ width: 45, height: 7 }, 2)).toEqual({ width: 23, height: 4 });
    expect(scaledImportSize({ width: 4, height: 3 }, 10)).toEqual({ width: 1, height: 1 });
    expect(customStartSize({ width: 100, height: 60 })).toEqual({ width: 13, height: 8 });
  });

  it('keeps the aspect ratio from either side, halves rounded up', () => {
    expect(keptAspect({ width: 100, height: 60 }, 'width', 25)).toEqual({ width: 25, height: 15 });
    expect(keptAspect({ width: 100, height: 60 }, 'height', 9)).toEqual({ width: 15, height: 9 });
    expect(keptAspect({ width: 4, height: 8 }, 'width', 3)).toEqual({ width: 3, height: 6 });
    expect(keptAspect({ width: 8, height: 4 }, 'height', 3)).toEqual({ width: 6, height: 3 });
    expect(keptAspect({ width: 3, height: 2 }, 'width', 1)).toEqual({ width: 1, height: 1 });
  });

  it.each([
    ['12', 12],
    ['3000', 3000],
    ['', 1],
    ['abc', 1],
    ['7px', 7],
  ])('a typed "%s" counts as %i', (text, value) => {
    expect(typedSide(text)).toBe(value);
  });
});
