import { underlaySize, type UnderlaySource } from './underlays';

const greyCopies = new WeakMap<UnderlaySource, HTMLCanvasElement>();

/**
 * The picture in grey (each pixel's red, green and blue all become 0.299 R + 0.587 G + 0.114 B,
 * rounded, alpha kept), made once per picture and forgotten with it.
 */
export function desaturatedImage(source: UnderlaySource): HTMLCanvasElement {
  const kept = greyCopies.get(source);
  if (kept) return kept;
  const { width, height } = underlaySize(source);
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, width);
  canvas.height = Math.max(1, height);
  const ctx = canvas.getContext('2d');
  if (ctx && width > 0 && height > 0) {
    ctx.drawImage(source, 0, 0);
    const image = ctx.getImageData(0, 0, width, height);
    const data = image.data;
    for (let i = 0; i < data.length; i += 4) {
      const grey = Math.round(0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2]);
      data[i] = grey;
      data[i + 1] = grey;
      data[i + 2] = grey;
    }
    ctx.putImageData(image, 0, 0);
  }
  greyCopies.set(source, canvas);
  return canvas;
}
