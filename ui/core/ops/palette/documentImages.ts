import type { CelMap, Document } from '../../document/document';

/** One pixel buffer of the document, with the first cel that shows it. */
export interface DocumentImage {
  /** The part the cel belongs to; absent for the root document's cels. */
  clipId?: string;
  layerId: string;
  frameId: string;
  pixels: Uint8Array;
}

/**
 * Every distinct pixel buffer among the cels of the root document and of
 * every part, in cel order, each listed once however many cels share it.
 */
export function documentImages(document: Pick<Document, 'cels' | 'clips'>): DocumentImage[] {
  const seen = new Set<Uint8Array>();
  const images: DocumentImage[] = [];
  const collect = (cels: CelMap, clipId?: string) => {
    for (const cel of cels.values()) {
      if (seen.has(cel.pixels)) continue;
      seen.add(cel.pixels);
      const image: DocumentImage = { layerId: cel.layerId, frameId: cel.frameId, pixels: cel.pixels };
      if (clipId !== undefined) image.clipId = clipId;
      images.push(image);
    }
  };
  collect(document.cels);
  for (const clip of document.clips) collect(clip.cels, clip.id);
  return images;
}

/** How many pixels hold each of the 256 slots, over the document's images. */
export function slotHistogram(document: Pick<Document, 'cels' | 'clips'>): number[] {
  const counts = new Array<number>(256).fill(0);
  for (const { pixels } of documentImages(document)) for (const slot of pixels) counts[slot]++;
  return counts;
}

/** How many pixels hold the slot, over the document's images. */
export function countSlotUsage(document: Pick<Document, 'cels' | 'clips'>, slot: number): number {
  let count = 0;
  for (const { pixels } of documentImages(document)) for (const value of pixels) if (value === slot) count++;
  return count;
}
