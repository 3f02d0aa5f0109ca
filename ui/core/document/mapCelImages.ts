import type { CelMap } from './document';

/**
 * A new cel map in which every cel is a copy holding the transformed pixels
 * of its image. Each image is transformed once and its buffer shared by all
 * its cels, so linked cels stay linked.
 */
export function mapCelImages(cels: CelMap, transform: (pixels: Uint8Array) => Uint8Array): CelMap {
  const buffers = new Map<string, Uint8Array>();
  const mapped: CelMap = new Map();
  for (const [key, cel] of cels) {
    let pixels = buffers.get(cel.imageId);
    if (!pixels) {
      pixels = transform(cel.pixels);
      buffers.set(cel.imageId, pixels);
    }
    mapped.set(key, { ...cel, pixels });
  }
  return mapped;
}
