import { thumbnailRaster, type ThumbnailImage, type ThumbnailRect } from './thumbnailRaster';

type UrlsBySize = Map<string, string>;

/*
 * Pictures drawn once per image, palette and size, kept while the image lives: a timeline shows the
 * same few pictures in many cells, and a plain image is far cheaper for the page to scroll than a
 * canvas per cell.
 */
const cache = new WeakMap<object, WeakMap<object, UrlsBySize>>();
let scratch: HTMLCanvasElement | null = null;

function cachedUrls(image: ThumbnailImage): UrlsBySize {
  const pixels = image.pixels as object;
  let byPalette = cache.get(pixels);
  if (!byPalette) cache.set(pixels, (byPalette = new WeakMap()));
  let urls = byPalette.get(image.palette);
  if (!urls) byPalette.set(image.palette, (urls = new Map()));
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
