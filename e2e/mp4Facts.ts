import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** What an MP4 holds, as ffprobe (Debian's ffmpeg, which shares no code with the editor) reads it. */
export interface Mp4Facts {
  codec: string;
  width: number;
  height: number;
  frames: number;
  /** The stream's frame rate as ffprobe writes it, "24/1". */
  frameRate: string;
  /** The longest stretch of the video, in seconds, from a key frame to the next one or to the end. */
  longestKeyFrameGapSeconds: number;
  /** The file's index comes before its data, so it plays while it loads. */
  moovBeforeMdat: boolean;
  /** How many frames show a picture other than the frame before (beyond what lossy coding blurs). */
  changedFrames: number;
}

/** Frames whose grey levels differ from the frame before by more than coding noise, on more than 0.1 % of the pixels. */
function changedFrames(file: string, width: number, height: number): number {
  const grey = execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-f', 'rawvideo', '-pix_fmt', 'gray', '-'], { maxBuffer: 1 << 30 });
  const size = width * height;
  let changed = 0;
  for (let at = size; at + size <= grey.length; at += size) {
    let differing = 0;
    for (let i = 0; i < size; i++) if (Math.abs(grey[at + i] - grey[at - size + i]) > 32) differing++;
    if (differing > size / 1000) changed++;
  }
  return changed;
}

/** The top-level boxes of an ISO media file, in order. */
function topLevelBoxes(bytes: Buffer): string[] {
  const boxes: string[] = [];
  for (let at = 0; at + 8 <= bytes.length; ) {
    let size = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (size === 1) size = Number(bytes.readBigUInt64BE(at + 8));
    if (size === 0) size = bytes.length - at;
    boxes.push(type);
    if (size < 8) break;
    at += size;
  }
  return boxes;
}

export function mp4Facts(bytes: Buffer): Mp4Facts {
  const folder = mkdtempSync(join(tmpdir(), 'ulo-mp4-'));
  try {
    const file = join(folder, 'video.mp4');
    writeFileSync(file, bytes);
    const probe = JSON.parse(
      execFileSync(
        'ffprobe',
        ['-v', 'error', '-select_streams', 'v:0', '-show_streams', '-show_frames', '-show_entries', 'frame=key_frame,best_effort_timestamp_time', '-of', 'json', file],
        { maxBuffer: 1 << 28, encoding: 'utf8' },
      ),
    ) as { streams: Record<string, string | number>[]; frames: { key_frame: number; best_effort_timestamp_time: string }[] };
    const stream = probe.streams[0];
    const [numerator, denominator] = String(stream.r_frame_rate).split('/').map(Number);
    const times = probe.frames.map((frame) => Number(frame.best_effort_timestamp_time));
    const end = (times[times.length - 1] ?? 0) + denominator / numerator;
    const keys = probe.frames.flatMap((frame, k) => (frame.key_frame === 1 ? [times[k]] : []));
    const gaps = [...keys, end].slice(1).map((time, k) => time - keys[k]);
    const boxes = topLevelBoxes(bytes);
    return {
      codec: String(stream.codec_name),
      width: Number(stream.width),
      height: Number(stream.height),
      frames: probe.frames.length,
      frameRate: String(stream.r_frame_rate),
      longestKeyFrameGapSeconds: Math.max(...gaps),
      moovBeforeMdat: boxes.includes('moov') && boxes.indexOf('moov') < boxes.indexOf('mdat'),
      changedFrames: changedFrames(file, Number(stream.width), Number(stream.height)),
    };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
