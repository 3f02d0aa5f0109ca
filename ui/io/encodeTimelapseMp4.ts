import { TimelapseFrameReader } from './timelapseFrames';
import type { TimelapseSnapshot } from './timelapseSnapshot';
import { TimelapseVideoPainter, timelapseVideoSize, type TimelapseBackground } from './timelapseVideoFrame';
import { WindowTurns, type ExportProgress } from './windowTurns';

/** Key frames come at least this often, in seconds of video, so a player can seek. */
const keyFrameSeconds = 2;

/**
 * Whether the web view can encode H.264 video: it needs a video encoder, and the muxer's own test
 * of the codec at 1280 × 720 must pass. Any failure of the question counts as no.
 */
export async function canEncodeMp4(): Promise<boolean> {
  if (typeof VideoEncoder === 'undefined') return false;
  try {
    // WebKitGTK's web process aborts when an encoder question is its first use of media; asking a
    // video element about a codec first starts its media framework safely.
    document.createElement('video').canPlayType('video/mp4; codecs="avc1.42E01E"');
    const { canEncodeVideo } = await import('mediabunny');
    return await canEncodeVideo('avc', { width: 1280, height: 720 });
  } catch {
    return false;
  }
}

/**
 * The chosen snapshots as an H.264 MP4 video at `fps`, its index before its data so that it plays
 * while it loads: frame k shows snapshot indices[k] for 1 / fps seconds, scaled and blended over
 * the background. Frames are painted one at a time and handed to the encoder as it is ready for
 * them, and the window gets its turns in between.
 */
export async function encodeTimelapseMp4(
  snapshots: readonly TimelapseSnapshot[],
  indices: readonly number[],
  fps: number,
  scale: number,
  background: TimelapseBackground,
  onProgress?: ExportProgress,
): Promise<Uint8Array> {
  const { BufferTarget, Mp4OutputFormat, Output, QUALITY_HIGH, VideoSample, VideoSampleSource } = await import('mediabunny');
  const reader = TimelapseFrameReader.forRecording(snapshots);
  const factor = Math.max(1, Math.floor(scale));
  const size = timelapseVideoSize(reader.width, reader.height, factor);
  // Frames reach the encoder through a canvas: WebKitGTK's encoder mistakes frames made straight
  // from pixel buffers (it encodes the first one's picture again and drops the first frame).
  const canvas = new OffscreenCanvas(size.width, size.height);
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2D canvas to hand frames to the video encoder');
  const image = context.createImageData(size.width, size.height);
  const painter = new TimelapseVideoPainter(reader.width, reader.height, factor, background, image.data);
  const target = new BufferTarget();
  const output = new Output({ format: new Mp4OutputFormat({ fastStart: 'in-memory' }), target });
  const source = new VideoSampleSource({ codec: 'avc', quality: QUALITY_HIGH, keyFrameInterval: keyFrameSeconds });
  output.addVideoTrack(source, { frameRate: fps });
  await output.start();
  const turns = new WindowTurns();
  try {
    for (let done = 0; done < indices.length; done++) {
      const snapshot = snapshots[indices[done]];
      painter.paint(reader.indices(snapshot), snapshot.palette);
      context.putImageData(image, 0, 0);
      const sample = new VideoSample(canvas, { timestamp: done / fps, duration: 1 / fps });
      try {
        await source.add(sample);
      } finally {
        sample.close();
      }
      onProgress?.(done + 1, indices.length);
      await turns.turn();
    }
    source.close();
    await output.finalize();
  } catch (error) {
    await output.cancel().catch(() => undefined);
    throw error;
  }
  if (!target.buffer) throw new Error('mp4 finalize produced no buffer');
  return new Uint8Array(target.buffer);
}
