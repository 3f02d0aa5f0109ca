import { gifIndexOfSlot, rgbPaletteOf, scaledIndices } from './gifSlotPixels';
import { GifWriter } from './gifWriter';
import { TimelapseFrameReader } from './timelapseFrames';
import type { TimelapseSnapshot } from './timelapseSnapshot';
import { WindowTurns, type ExportProgress } from './windowTurns';

/**
 * The chosen snapshots as an endlessly looping GIF at the last snapshot's size times `scale`, one
 * frame per index, each in its snapshot's own palette with index 0 transparent. Every frame is
 * decoded, written and let go before the next, and the window gets its turns in between.
 */
export async function encodeTimelapseGif(
  snapshots: readonly TimelapseSnapshot[],
  indices: readonly number[],
  fps: number,
  scale = 1,
  onProgress?: ExportProgress,
): Promise<Uint8Array> {
  const factor = Math.max(1, Math.floor(scale));
  const delayMs = Math.max(10, Math.floor(1000 / fps + 0.5));
  const reader = TimelapseFrameReader.forRecording(snapshots);
  const writer = new GifWriter();
  const turns = new WindowTurns();
  for (let done = 0; done < indices.length; done++) {
    const snapshot = snapshots[indices[done]];
    const pixels = scaledIndices(reader.indices(snapshot), reader.width, reader.height, gifIndexOfSlot(snapshot.palette), factor);
    writer.addFrame(pixels, reader.width * factor, reader.height * factor, { rgbPalette: rgbPaletteOf(snapshot.palette), delayMs });
    onProgress?.(done + 1, indices.length);
    await turns.turn();
  }
  writer.finish();
  return writer.bytes();
}
