import { thumbnailRaster, type ThumbnailImage, type ThumbnailRect } from './thumbnailRaster';

type UrlsBySize = Map<string, string>;

/*
 * Pictures drawn once per image and size, kept while the image lives: a timeline shows the same
 * few pictures in many cells, and a plain image is far cheaper for the page to scroll than a
 * canvas per cell. They are kept per image object, not per pixel buffer: a view's picture shares
 * the document's buffer, which an edit writes in place, and the view gives the changed image a
 * new object (as it does for new colours).
 */
const cache = new WeakMap<ThumbnailImage, UrlsBySize>();
let scratch: HTMLCanvasElement | null = null;

function cachedUrls(image: ThumbnailImage): UrlsBySize {
  let urls = cache.get(image);
  if (!urls) cache.set(image, (urls = new Map()));
  return urls;
}

/** The thumbnail as a PNG data URL, or null when there is nothing to draw. */
export function thumbnailUrl(
  image: ThumbnailImage,
  canvasWidth: number,
  source: ThumbnailRect,
  size: number,
  deviceRatio: number,
): string | null {
  const urls = cachedUrls(image);
  const key = `${canvasWidth} ${source.x} ${source.y} ${source.w} ${source.h} ${size} ${deviceRatio}`;
  const known = urls.get(key);
  if (known !== undefined) return known;
  const raster = thumbnailRaster(image, canvasWidth, source, size, deviceRatio);
  if (!raster) return null;
  scratch ??= document.createElement('canvas');
  scratch.width = raster.width;
  scratch.height = raster.height;
  const context = scratch.getContext('2d');
  if (!context) return null;
  context.putImageData(new ImageData(raster.rgba, raster.width, raster.height), 0, 0);
  const url = scratch.toDataURL('image/png');
  urls.set(key, url);
  return url;
}
