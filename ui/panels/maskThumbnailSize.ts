/** The longest side of a mask thumbnail, in screen pixels. */
const thumbnailSide = 30;

/** The shown size of a mask thumbnail: the canvas scaled to fit 30 × 30, at least 1 × 1. */
export function maskThumbnailSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(thumbnailSide / width, thumbnailSide / height);
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/** The first three numbers of a CSS colour ("rgb(12, 34, 56)"), or the thumbnail's own blue without any. */
export function thumbnailInk(cssColor: string): [number, number, number] {
  const numbers = cssColor.match(/\d+(\.\d+)?/g);
  if (!numbers || numbers.length < 3) return [110, 120, 190];
  return [Number(numbers[0]), Number(numbers[1]), Number(numbers[2])];
}
