import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';
import { pickTimelapseFrames } from '../io/pickTimelapseFrames';
import { timelapseAutoScale, timelapseScales } from '../io/timelapseFrames';
import type { TimelapseSnapshot } from '../io/timelapseSnapshot';
import { timelapseVideoSize, type TimelapseBackground } from '../io/timelapseVideoFrame';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import { timelapseSizeBytes, timelapseSizeText, timelapseSpanText } from './timelapseFacts';
import styles from './TimelapseDialog.module.css';
import { TimelapsePreview, type TimelapsePreviewControl } from './TimelapsePreview';

export type TimelapseFormat = 'mp4' | 'gif';

export interface TimelapseExportOptions {
  /** Seconds the video should last, or null for every snapshot. */
  targetSec: number | null;
  fps: number;
  scale: number;
  background: TimelapseBackground;
}

export interface TimelapseDialogProps {
  snapshots: readonly TimelapseSnapshot[];
  paused: boolean;
  /** The setting that turns recording on. */
  recordEnabled: boolean;
  /** Exports can be written (inside the application). */
  canExport: boolean;
  /** This system can encode MP4 video; null while that is still being asked. */
  canMp4: boolean | null;
  /** The format being exported, or null. */
  exporting: TimelapseFormat | null;
  /** How far the running export has come. */
  progress?: { done: number; total: number } | null;
  onTogglePaused: (paused: boolean) => void;
  onClear: () => void;
  onExport: (format: TimelapseFormat, options: TimelapseExportOptions) => void;
  onClose: () => void;
}

/** Every export plays at this rate. */
const exportFps = 24;
const lengths = [15, 30, 60, null] as const;
const backgrounds: readonly TimelapseBackground[] = ['white', 'black', 'checker'];
/** A first press of Clear waits this long for the second. */
const clearConfirmMs = 3000;

type ScaleChoice = 'auto' | (typeof timelapseScales)[number];

function Segments<Value extends string | number | null>({
  label,
  value,
  choices,
  onChange,
}: {
  label: string;
  value: Value;
  choices: readonly { value: Value; label: string; disabled?: boolean; title?: string }[];
  onChange: (value: Value) => void;
}) {
  return (
    <div className={styles.row}>
      <span className={styles.rowLabel}>{label}</span>
      <SegmentedControl className={styles.segment} aria-label={label}>
        {choices.map((choice) => (
          <SegmentButton
            key={String(choice.value)}
            className={classNames(styles.segmentButton, choice.value === value && styles.segmentOn)}
            active={choice.value === value}
            disabled={choice.disabled}
            title={choice.title}
            onClick={() => onChange(choice.value)}
          >
            {choice.label}
          </SegmentButton>
        ))}
      </SegmentedControl>
    </div>
  );
}

function Stat({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className={styles.stat}>
      <span className={styles.statLabel}>{label}</span>
      <span className={styles.statValue}>{children}</span>
    </div>
  );
}

/**
 * The time-lapse of the active document: what was recorded, a preview that plays it, the export
 * as MP4 video or animated GIF at a chosen length, scale and background, the switch that pauses
 * recording this document, and clearing the recording (pressed twice).
 */
export function TimelapseDialog({
  snapshots,
  paused,
  recordEnabled,
  canExport,
  canMp4,
  exporting,
  progress,
  onTogglePaused,
  onClear,
  onExport,
  onClose,
}: TimelapseDialogProps) {
  const text = useUiText();
  // Until the user picks one, the format follows what this system can encode (its answer may come late).
  const [format, setFormat] = useState<TimelapseFormat | null>(null);
  const [length, setLength] = useState<number | null>(30);
  const [scaleChoice, setScaleChoice] = useState<ScaleChoice>('auto');
  const [background, setBackground] = useState<TimelapseBackground>('white');
  const [clearArmed, setClearArmed] = useState(false);
  const preview = useRef<TimelapsePreviewControl>(null);
  const count = snapshots.length;
  const last = snapshots[count - 1];

  useEffect(() => {
    if (!clearArmed) return;
    const timer = setTimeout(() => setClearArmed(false), clearConfirmMs);
    return () => clearTimeout(timer);
  }, [clearArmed]);

  // While the answer is awaited MP4 stays chosen but cannot be exported yet, so the common answer
  // changes nothing on screen.
  const chosenFormat: TimelapseFormat = canMp4 === false ? 'gif' : (format ?? 'mp4');
  const scale = scaleChoice === 'auto' ? (last ? timelapseAutoScale(last) : 1) : scaleChoice;
  const frames = pickTimelapseFrames(count, length, exportFps).length;
  const outputSize = last
    ? chosenFormat === 'mp4'
      ? timelapseVideoSize(last.w, last.h, scale)
      : { width: last.w * scale, height: last.h * scale }
    : { width: 0, height: 0 };
  const exportDisabled = count === 0 || exporting !== null || !canExport || (chosenFormat === 'mp4' && !canMp4);
  const exportLabel =
    exporting === null
      ? text['timelapse.export']
      : `${text['timelapse.exporting']} ${exporting.toUpperCase()}${progress ? ` ${progress.done} / ${progress.total}` : ''}`;

  return (
    <Dialog
      title={text['timelapse.title']}
      width={430}
      onDismiss={onClose}
      footer={
        <>
          <Button
            variant={clearArmed ? 'danger' : 'danger-outline'}
            size="sm"
            disabled={count === 0 || exporting !== null}
            onClick={() => {
              if (!clearArmed) return setClearArmed(true);
              setClearArmed(false);
              preview.current?.rewind();
              onClear();
            }}
          >
            {clearArmed ? text['timelapse.clearConfirm'] : text['timelapse.clear']}
          </Button>
          <span className={styles.footerGap} />
          <Button variant="secondary" onClick={onClose}>
            {text['timelapse.close']}
          </Button>
        </>
      }
    >
      <div className={styles.stats}>
        <Stat label={text['timelapse.statCount']}>{count}</Stat>
        <Stat label={text['timelapse.statSpan']}>{timelapseSpanText(snapshots, text)}</Stat>
        <Stat label={text['timelapse.statSize']}>{timelapseSizeText(timelapseSizeBytes(snapshots))}</Stat>
      </div>
      {!recordEnabled && <p className={styles.note}>{text['timelapse.disabledNote']}</p>}
      <TimelapsePreview snapshots={snapshots} text={text} control={preview} />

      <section className={styles.section} aria-label={text['timelapse.exportSection']}>
        <h3 className={styles.rowLabel}>{text['timelapse.exportSection']}</h3>
        <Segments
          label={text['timelapse.format']}
          value={chosenFormat}
          onChange={setFormat}
          choices={[
            { value: 'mp4', label: 'MP4', disabled: !canMp4, title: canMp4 === false ? text['timelapse.noMp4Hint'] : undefined },
            { value: 'gif', label: 'GIF' },
          ]}
        />
        {canMp4 === false && <p className={styles.note}>{text['timelapse.noMp4Hint']}</p>}
        <Segments
          label={text['timelapse.length']}
          value={length}
          onChange={setLength}
          choices={lengths.map((seconds) => ({ value: seconds, label: seconds === null ? text['timelapse.lengthAll'] : `${seconds}s` }))}
        />
        <Segments
          label={text['timelapse.scale']}
          value={scaleChoice}
          onChange={setScaleChoice}
          choices={[
            { value: 'auto' as ScaleChoice, label: text['timelapse.scaleAuto'] },
            ...timelapseScales.map((factor) => ({ value: factor as ScaleChoice, label: `${factor}x` })),
          ]}
        />
        {chosenFormat === 'mp4' && (
          <Segments
            label={text['timelapse.bg']}
            value={background}
            onChange={setBackground}
            choices={backgrounds.map((choice) => ({
              value: choice,
              label: text[choice === 'white' ? 'timelapse.bgWhite' : choice === 'black' ? 'timelapse.bgBlack' : 'timelapse.bgChecker'],
            }))}
          />
        )}
        {chosenFormat === 'mp4' && <p className={styles.note}>{text['timelapse.bgNote']}</p>}
        <p className={styles.planNote}>{text['timelapse.plan'](frames, exportFps, outputSize.width, outputSize.height)}</p>
        {!canExport && <p className={styles.note}>{text['timelapse.noExportHint']}</p>}
        <div className={styles.exportRow}>
          {exporting !== null && progress && <progress value={progress.done} max={progress.total} />}
          <Button
            variant="primary"
            disabled={exportDisabled}
            onClick={() => onExport(chosenFormat, { targetSec: length, fps: exportFps, scale, background })}
          >
            {exportLabel}
          </Button>
        </div>
      </section>

      <section className={styles.section} aria-label={text['timelapse.recordSection']}>
        <h3 className={styles.rowLabel}>{text['timelapse.recordSection']}</h3>
        <label className={styles.checkRow}>
          <input
            type="checkbox"
            className={styles.checkbox}
            checked={recordEnabled && !paused}
            disabled={!recordEnabled}
            onChange={(event) => onTogglePaused(!event.target.checked)}
          />
          <span className={styles.checkText}>{text['timelapse.recordThisDoc']}</span>
        </label>
        <p className={styles.checkNote}>{text['timelapse.recordNote']}</p>
      </section>
    </Dialog>
  );
}
