import { bytesEqual } from '../core/raster/bytesEqual';
import type { SnapshotImage } from './editorSnapshot';

/** The previous picture when it shows the same slots in the same palette list, else a new one. */
export function keptImage(
  previous: SnapshotImage | null | undefined,
  pixels: Uint8Array,
  palette: SnapshotImage['palette'],
): SnapshotImage {
  if (previous && previous.palette === palette && bytesEqual(previous.pixels, pixels)) return previous;
  return { pixels, palette };
}
