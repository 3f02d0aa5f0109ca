import { TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { Button } from '../chrome/Button';
import { EasingCurveIcon, easingOptions } from '../chrome/easingOptions';
import type { Easing } from '../core/document/tweenSpan';
import type { PartRow } from '../dialogs/partRows';
import type { PlacementRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import { PixelThumbnail } from '../layers/PixelThumbnail';
import { SymbolIcon } from '../stage/partIcons';
import { Panel } from './Panel';
import styles from './PlacementPanel.module.css';
import { canDrawPath, phaseOfEntry, positionOfEntry, repeatCountOfEntry, repeatOfChoice } from './placementFields';
import { PropertyField } from './PropertyField';
import { SegmentButton, SegmentedControl } from './SegmentedControl';

export interface PlacementPanelProps {
  placement: PlacementRow;
  /** The placed part's row; null when the part is gone. */
  clip: PartRow | null;
  /** How often the part plays per cycle of the part it sits in; null at the main document. */
  cycles: number | null;
  onSetPhase: (phase: number) => void;
  onSetRepeat: (repeat: PlacementRow['repeat']) => void;
  onSetPosition: (x: number, y: number) => void;
  onSetEasing: (easing: Easing) => void;
  onEditPath: () => void;
  onClearPath: () => void;
  onFit: () => void;
  onEnter: () => void;
}

/**
 * Where and how an instance plays its part: the start phase, loop or count, the position, the motion
 * path with its easing, and whether the stage frames keep the part's timing. Each change is handed on
 * once; scrubbing X or Y hands on the position when the label is let go.
 */
export function PlacementPanel({
  placement,
  clip,
  cycles,
  onSetPhase,
  onSetRepeat,
  onSetPosition,
  onSetEasing,
  onEditPath,
  onClearPath,
  onFit,
  onEnter,
}: PlacementPanelProps) {
  const text = useUiText();
  const [scrubbed, setScrubbed] = useState<{ x: number; y: number } | null>(null);
  const { repeat, hasPath } = placement;
  const shownX = scrubbed?.x ?? placement.x;
  const shownY = scrubbed?.y ?? placement.y;

  const commitPosition = (axis: 'x' | 'y', value: number, options?: { continuous: true }) => {
    const at = { x: shownX, y: shownY, [axis]: positionOfEntry(value) };
    if (options?.continuous) setScrubbed(at);
    else if (at.x !== placement.x || at.y !== placement.y) onSetPosition(at.x, at.y);
  };
  const endScrub = () => {
    setScrubbed(null);
    if (scrubbed && (scrubbed.x !== placement.x || scrubbed.y !== placement.y)) onSetPosition(scrubbed.x, scrubbed.y);
  };

  const commitPhase = (value: number) => {
    const phase = phaseOfEntry(value, placement.clipFrames);
    if (phase !== placement.phase) onSetPhase(phase);
  };
  const commitCount = (value: number) => {
    const count = repeatCountOfEntry(value);
    if (count !== repeat) onSetRepeat(count);
  };
  const chooseRepeat = (choice: 'loop' | 'count') => {
    const next = repeatOfChoice(choice, repeat);
    if (next !== repeat) onSetRepeat(next);
  };

  return (
    <div data-commit-shield="" data-placement-panel="" className={styles.shield}>
      <Panel title={text['placement.title']} icon={<SymbolIcon size={15} />} bodyClassName={styles.body}>
        <div className={styles.part}>
          {clip?.thumb ? (
            <PixelThumbnail image={clip.thumb} canvasSize={{ width: clip.width, height: clip.height }} size={26} />
          ) : (
            <span className={styles.thumb} />
          )}
          <span className={styles.partText}>
            <span className={styles.partName}>{clip?.name ?? placement.clipName}</span>
            {clip && <span className={styles.partMeta}>{`${clip.width}×${clip.height} · ${placement.clipFrames}f`}</span>}
          </span>
          <Button size="xs" variant="secondary" onClick={onEnter}>
            {text['placement.enter']}
          </Button>
        </div>
        <div className={styles.rows}>
          <div className={styles.row}>
            <span className={styles.label}>{text['placement.phase']}</span>
            <div className={styles.control}>
              <PropertyField ariaLabel={text['placement.phase']} value={placement.phase} onCommit={commitPhase} />
            </div>
          </div>
          <div className={styles.row}>
            <span className={styles.label}>{text['placement.repeat']}</span>
            <div className={styles.control}>
              <SegmentedControl aria-label={text['placement.repeat']}>
                <SegmentButton active={repeat === 'loop'} onClick={() => chooseRepeat('loop')}>
                  {text['placement.repeatLoop']}
                </SegmentButton>
                <SegmentButton active={repeat !== 'loop'} onClick={() => chooseRepeat('count')}>
                  {text['placement.repeatCount']}
                </SegmentButton>
              </SegmentedControl>
              {repeat !== 'loop' && (
                <PropertyField ariaLabel={text['placement.repeatCount']} value={repeat} onCommit={commitCount} />
              )}
            </div>
          </div>
          <div className={styles.row}>
            <span className={styles.label}>{text['placement.position']}</span>
            <div className={styles.xy}>
              <PropertyField label="X" ariaLabel={text['props.x']} value={shownX} onCommit={(value, options) => commitPosition('x', value, options)} onScrubEnd={endScrub} />
              <PropertyField label="Y" ariaLabel={text['props.y']} value={shownY} onCommit={(value, options) => commitPosition('y', value, options)} onScrubEnd={endScrub} />
            </div>
          </div>
          <div className={styles.row}>
            <span className={styles.label}>{text['placement.path']}</span>
            <div className={styles.control}>
              <Button size="xs" variant="secondary" disabled={!canDrawPath(placement)} onClick={onEditPath}>
                {hasPath ? text['placement.pathRedraw'] : text['placement.pathEdit']}
              </Button>
              {hasPath && (
                <Button size="xs" variant="ghost" onClick={onClearPath}>
                  {text['placement.pathClear']}
                </Button>
              )}
            </div>
          </div>
          {hasPath && (
            <div className={styles.row}>
              <span className={styles.label}>{text['placement.easing']}</span>
              <div className={styles.control}>
                <SegmentedControl aria-label={text['placement.easing']}>
                  {easingOptions.map(({ easing, key }) => (
                    <SegmentButton
                      key={easing}
                      icon
                      active={placement.easing === easing}
                      aria-label={text[key]}
                      title={text[key]}
                      onClick={() => {
                        if (placement.easing !== easing) onSetEasing(easing);
                      }}
                    >
                      <EasingCurveIcon easing={easing} />
                    </SegmentButton>
                  ))}
                </SegmentedControl>
              </div>
            </div>
          )}
          <div className={styles.row}>
            <span className={styles.label}>{text['placement.duration']}</span>
            <div className={styles.control}>
              {placement.durationMismatch > 0 ? (
                <>
                  <span className={styles.warn} role="status">
                    <TriangleAlert size={13} className={styles.warnMark} aria-hidden="true" />
                    {text['placement.durationMismatch'](placement.durationMismatch)}
                  </span>
                  <Button size="xs" variant="secondary" onClick={onFit}>
                    {text['placement.fit']}
                  </Button>
                </>
              ) : (
                <span className={styles.status}>{text['placement.durationOk']}</span>
              )}
            </div>
          </div>
        </div>
        {cycles !== null && <p className={styles.cycles}>{text['placement.cycles'](String(cycles))}</p>}
      </Panel>
    </div>
  );
}
