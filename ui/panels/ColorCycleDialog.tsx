import { useState } from 'react';
import type { PlayDirection } from '../core/document/frameTag';
import { maxCycleStepMs, minCycleStepMs, type RampCycle } from '../core/document/ramp';
import { useUiText } from '../editor/uiLanguage';
import { FormDialog } from './FormDialog';
import { cycleFpsText, cycleSnapSteps, cycleStepFromField } from './cycleSpeed';
import styles from './paletteDialogs.module.css';
import { SegmentButton, SegmentedControl } from './SegmentedControl';

/** The glyph a cycle's direction is shown with. */
export const cycleGlyphs: ReadonlyMap<PlayDirection, string> = new Map([
  ['forward', '→'],
  ['reverse', '←'],
  ['pingpong', '⇄'],
]);

const directionLabels = [
  ['forward', 'palette.cycleForward'],
  ['reverse', 'palette.cycleReverse'],
  ['pingpong', 'palette.cyclePingpong'],
] as const;

export interface ColorCycleDialogProps {
  /** The ramp's cycle, or null for a ramp that has none yet. */
  cycle: RampCycle | null;
  /** The distinct frame durations of the document, for the snap suggestions. */
  frameDurations: readonly number[];
  onSave: (cycle: RampCycle) => void;
  onClose: () => void;
}

/**
 * A ramp's colour cycling: on or off, how long each step shows and which way the colours turn.
 * Only the displayed palette moves; the pixels keep their slots.
 */
export function ColorCycleDialog({ cycle, frameDurations, onSave, onClose }: ColorCycleDialogProps) {
  const text = useUiText();
  const [enabled, setEnabled] = useState(cycle?.enabled ?? true);
  const [stepText, setStepText] = useState(String(cycle?.stepMs ?? 100));
  const [direction, setDirection] = useState<PlayDirection>(cycle?.direction ?? 'forward');
  const snaps = cycleSnapSteps(frameDurations);
  const save = () => onSave({ stepMs: cycleStepFromField(stepText), direction, enabled });

  return (
    <FormDialog title={text['palette.cycleTitle']} width={360} confirmLabel={text['palette.cycleSave']} onConfirm={save} onClose={onClose}>
      <div className={styles.form}>
        <label className={styles.row}>
          <input type="checkbox" checked={enabled} onChange={(event) => setEnabled(event.target.checked)} />
          <span>{text['palette.cycleEnabled']}</span>
        </label>
        <div className={styles.row}>
          <span className={styles.label}>{text['palette.cycleStep']}</span>
          <input
            type="number"
            className={styles.field}
            aria-label={text['palette.cycleStep']}
            min={minCycleStepMs}
            max={maxCycleStepMs}
            step={10}
            value={stepText}
            onChange={(event) => setStepText(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== 'Enter') return;
              event.preventDefault();
              save();
            }}
          />
          <span className={styles.unit}>{text['palette.cycleStepUnit']}</span>
          <span className={styles.unit} data-cycle-fps="">
            {text['palette.cycleFps'](cycleFpsText(stepText))}
          </span>
        </div>
        {snaps.length > 0 && (
          <div className={styles.row} title={text['palette.cycleSnapHint']}>
            <span className={styles.label}>{text['palette.cycleSnap']}</span>
            <SegmentedControl aria-label={text['palette.cycleSnap']}>
              {snaps.map((ms) => (
                <SegmentButton key={ms} active={Number(stepText) === ms} onClick={() => setStepText(String(ms))}>
                  {ms}
                </SegmentButton>
              ))}
            </SegmentedControl>
          </div>
        )}
        <div className={styles.row}>
          <span className={styles.label}>{text['palette.cycleDirection']}</span>
          <SegmentedControl aria-label={text['palette.cycleDirection']}>
            {directionLabels.map(([value, label]) => (
              <SegmentButton key={value} active={direction === value} onClick={() => setDirection(value)}>
                {cycleGlyphs.get(value)} {text[label]}
              </SegmentButton>
            ))}
          </SegmentedControl>
        </div>
      </div>
    </FormDialog>
  );
}
