import { describe, expect, it } from 'vitest';
import { maskThumbnailSize, thumbnailInk } from './maskThumbnailSize';

describe('mask thumbnails', () => {
  it.each([
    [64, 32, { width: 30, height: 15 }],
    [16, 16, { width: 30, height: 30 }],
    [1000, 10, { width: 30, height: 1 }],
    [3, 7, { width: 13, height: 30 }],
  ])('a %s × %s canvas shows at %o', (width, height, expected) => {
    expect(maskThumbnailSize(width, height)).toEqual(expected);
  });

  it.each([
    ['rgb(12, 34, 56)', [12, 34, 56]],
    ['rgba(1, 2, 3, 0.5)', [1, 2, 3]],
    ['', [110, 120, 190]],
    ['currentcolor', [110, 120, 190]],
  ])('colour %j inks the mask with %o', (css, expected) => {
    expect(thumbnailInk(css)).toEqual(expected);
  });
});
