import { Pause, Play } from 'lucide-react';
import { useEffect, useImperativeHandle, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { classNames } from '../chrome/classNames';
import { indexPixelsRgba } from '../io/indexPixelsRgba';
import { TimelapseFrameReader } from '../io/timelapseFrames';
import type { TimelapseSnapshot } from '../io/timelapseSnapshot';
import { Slider } from '../panels/Slider';
import type { UiTextTable } from '../resources/uiTextCatalog';
import styles from './TimelapseDialog.module.css';

/** The preview plays at the rate the exports use. */
const previewFps = 24;

export interface TimelapsePreviewControl {
  /** Stops playback and shows the first snapshot (the recording was cleared). */
  rewind(): void;
}

interface TimelapsePreviewProps {
  snapshots: readonly TimelapseSnapshot[];
  text: UiTextTable;
  control: RefObject<TimelapsePreviewControl | null>;
}

/**
 * The recording at the size of its last snapshot, showing one snapshot at a time: it starts at the
 * last, plays through and around at 24 snapshots a second, and a slider picks one (stopping play).
 */
export function TimelapsePreview({ snapshots, text, control }: TimelapsePreviewProps) {
  const count = snapshots.length;
  const [position, setPosition] = useState<number | null>(null);
  const [playing, setPlaying] = useState(false);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  // Until the user moves it, the preview stays on the newest snapshot.
  const shown = Math.min(position ?? count - 1, count - 1);
  const last = snapshots[count - 1];
  const width = last?.w ?? 1;
  const height = last?.h ?? 1;
  const reader = useMemo(() => new TimelapseFrameReader(width, height), [width, height]);

  useImperativeHandle(control, () => ({
    rewind: () => {
      setPlaying(false);
      setPosition(0);
    },
  }));

  useEffect(() => {
    if (!playing || count === 0) return;
    const timer = setInterval(() => setPosition((at) => ((at ?? count - 1) + 1) % count), 1000 / previewFps);
    return () => clearInterval(timer);
  }, [playing, count]);

  useLayoutEffect(() => {
    const canvas = canvasRef.current;
    const snapshot = snapshots[shown];
    const context = canvas?.getContext('2d');
    if (!canvas || !snapshot || !context) return;
    const rgba = indexPixelsRgba(reader.indices(snapshot), snapshot.palette);
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba), reader.width, reader.height), 0, 0);
  }, [reader, snapshots, shown]);

  if (count === 0) return <p className={styles.empty}>{text['timelapse.empty']}</p>;
  return (
    <div className={styles.preview}>
      <div className={classNames(styles.previewStage, 'checker')}>
        <canvas
          ref={canvasRef}
          className={styles.previewCanvas}
          width={reader.width}
          height={reader.height}
          style={{ aspectRatio: `${reader.width} / ${reader.height}` }}
          data-snapshot={shown}
        />
      </div>
      <div className={styles.scrub}>
        <button
          type="button"
          className={styles.playButton}
          aria-label={playing ? text['timelapse.pausePreview'] : text['timelapse.playPreview']}
          title={playing ? text['timelapse.pausePreview'] : text['timelapse.playPreview']}
          onClick={() => setPlaying((now) => !now)}
        >
          {playing ? <Pause size={14} /> : <Play size={14} />}
        </button>
        <Slider
          className={styles.range}
          aria-label={text['timelapse.scrub']}
          value={shown}
          min={0}
          max={Math.max(0, count - 1)}
          // A press stops play even where it lands on the snapshot already shown.
          onPointerDown={() => setPlaying(false)}
          onValueChange={(value) => {
            setPlaying(false);
            setPosition(value);
          }}
        />
        <span className={styles.frameNo}>
          {shown + 1} / {count}
        </span>
      </div>
    </div>
  );
}
