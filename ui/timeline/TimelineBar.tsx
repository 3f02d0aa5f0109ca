import {
  ChevronDown,
  ChevronUp,
  CopyPlus,
  Link,
  Pause,
  Play,
  Plus,
  RefreshCw,
  SkipBack,
  SkipForward,
  StepBack,
  StepForward,
  Tags,
  Unlink,
  X,
} from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import { useShortcutText, withShortcut } from '../chrome/shortcutText';
import type { FrameRow, TagRow } from '../editor/editorSnapshot';
import { stepFrameIndex, type FrameStep } from '../editor/playbackSteps';
import { useUiText } from '../editor/uiLanguage';
import { NumberStepper } from '../panels/NumberStepper';
import styles from './TimelineBar.module.css';
import { tagSpan } from './tagLanes';
import { frameNumber, frameRangeText } from './timelineGeometry';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';

/** The cel range as the bar's chip shows it. */
export interface CelRangeChip {
  layerIds: readonly string[];
  start: number;
  end: number;
  /** Every cel of a one-layer range carries one link group. */
  allLinked: boolean;
}

export interface TimelineBarProps {
  frames: readonly FrameRow[];
  activeFrameId: string;
  loop: { from: number; to: number } | null;
  playing: boolean;
  fps: number;
  onion: boolean;
  hasPaletteCycle: boolean;
  cyclePreview: boolean;
  tags: readonly TagRow[];
  collapsedTagIds: readonly string[];
  collapsed: boolean;
  celRange: CelRangeChip | null;
  onSelectFrame(frameId: string): void;
  onTogglePlay(): void;
  onOpenAnimPreview?(): void;
  onFps(fps: number): void;
  onToggleOnion(): void;
  onToggleCyclePreview(): void;
  onChooseTag(tag: TagRow): void;
  onLinkRange(): void;
  onUnlinkRange(): void;
  onClearCelRange(): void;
  onTagLoop(): void;
  onClearLoopRange(): void;
  onDuplicateFrame(): void;
  onAddFrame(): void;
  onToggleCollapsed(): void;
}

function BarButton({ label, pressed, onClick, disabled, children, accent }: {
  label: string;
  pressed?: boolean;
  disabled?: boolean;
  accent?: boolean;
  onClick(event: MouseEvent): void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      className={classNames(styles.barButton, accent && styles.play, pressed && styles.pressed)}
      title={label}
      aria-label={label}
      aria-pressed={pressed}
      disabled={disabled}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

const directionKeys = {
  forward: 'timeline.dirForward',
  reverse: 'timeline.dirReverse',
  pingpong: 'timeline.dirPingpong',
} as const;

/**
 * The bar at the top of the timeline: frame stepping and playback, frame rate, onion skin, colour
 * cycling, the tag list, the chips of the cel range and the loop, the frame counter and the frame
 * buttons.
 */
export const TimelineBar = memoWithLatestHandlers(function TimelineBar(props: TimelineBarProps) {
  const text = useUiText();
  const shortcut = useShortcutText();
  const openMenu = useContextMenu();
  const { frames } = props;
  const activeIndex = frames.findIndex((frame) => frame.id === props.activeFrameId);
  const canStep = frames.length > 1;
  const step = (which: FrameStep) => {
    const range = props.loop ? { start: props.loop.from, end: props.loop.to } : null;
    const next = stepFrameIndex(activeIndex, frames.length, range, which);
    if (next !== activeIndex && frames[next]) props.onSelectFrame(frames[next].id);
  };
  const stepButton = (which: FrameStep, command: string, label: string, icon: ReactNode) => (
    <BarButton label={withShortcut(label, shortcut(command))} disabled={!canStep} onClick={() => step(which)}>
      {icon}
    </BarButton>
  );
  const openTagList = (event: MouseEvent) =>
    openMenu(event, [
      { kind: 'label', label: text['timeline.tagListLabel'] },
      ...props.tags.map((tag) => {
        const { lo, hi } = tagSpan(tag);
        const collapsed = props.collapsedTagIds.includes(tag.id) ? text['timeline.tagListCollapsedSuffix'] : '';
        return {
          label: `${tag.name}  ${frameRangeText(lo, hi)}  ${text[directionKeys[tag.direction]]}${collapsed}`,
          icon: <span className={styles.tagSwatch} style={{ background: tag.color }} />,
          onSelect: () => props.onChooseTag(tag),
        };
      }),
    ]);
  const range = props.celRange;
  const oneLayer = range !== null && range.layerIds.length === 1;
  return (
    <div className={styles.bar} data-timeline-bar="">
      {stepButton('first', 'timeline.firstFrame', text['timeline.firstFrame'], <SkipBack size={14} />)}
      {stepButton('prev', 'timeline.prevFrame', text['timeline.prevFrame'], <StepBack size={14} />)}
      <span
        onContextMenu={(event) =>
          openMenu(event, [
            {
              label: text['menu.view.animPreview'],
              icon: <Play size={14} />,
              disabled: frames.length <= 1 || !props.onOpenAnimPreview,
              onSelect: () => props.onOpenAnimPreview?.(),
            },
          ])
        }
      >
        <BarButton
          accent
          label={withShortcut(props.playing ? text['timeline.stop'] : text['timeline.play'], shortcut('timeline.togglePlay'))}
          onClick={props.onTogglePlay}
        >
          {props.playing ? <Pause size={14} /> : <Play size={14} />}
        </BarButton>
      </span>
      {stepButton('next', 'timeline.nextFrame', text['timeline.nextFrame'], <StepForward size={14} />)}
      {stepButton('last', 'timeline.lastFrame', text['timeline.lastFrame'], <SkipForward size={14} />)}
      <span title={text['timeline.fpsHint']} className={styles.fps}>
        <NumberStepper
          size="sm"
          value={props.fps}
          min={1}
          max={24}
          unit="fps"
          format={(value) => String(value).padStart(2, '0')}
          decrementLabel={text['timeline.fpsDown']}
          incrementLabel={text['timeline.fpsUp']}
          onChange={props.onFps}
        />
      </span>
      <BarButton label={text['menu.view.onionSkin']} pressed={props.onion} onClick={props.onToggleOnion}>
        <svg width={14} height={14} viewBox="0 0 14 14" fill="none" stroke="currentColor" aria-hidden="true">
          <circle cx={5} cy={7} r={4} />
          <circle cx={9} cy={7} r={4} />
        </svg>
      </BarButton>
      {props.hasPaletteCycle && (
        <BarButton label={text['timeline.cyclePreview']} pressed={props.cyclePreview} onClick={props.onToggleCyclePreview}>
          <RefreshCw size={14} />
        </BarButton>
      )}
      {props.tags.length > 0 && (
        <BarButton label={text['timeline.tagListHint']} onClick={openTagList}>
          <Tags size={14} />
        </BarButton>
      )}
      <span className={styles.spring} />
      {range && (
        <span className={styles.chip} title={text['timeline.celRangeHint']} data-cel-range-chip="">
          {`cel ${range.end > range.start ? frameRangeText(range.start, range.end) : frameNumber(range.start)}`}
          {range.layerIds.length > 1 && ` ${text['timeline.celRangeLayers'](range.layerIds.length)}`}
          {oneLayer && range.allLinked && (
            <Button size="sm" variant="secondary" pixel title={text['timeline.unlinkCelsHint']} iconLeft={<Unlink size={12} />} onClick={props.onUnlinkRange}>
              {text['timeline.unlinkAct']}
            </Button>
          )}
          {oneLayer && !range.allLinked && range.end > range.start && (
            <Button size="sm" variant="secondary" pixel title={text['timeline.linkCelsHint']} iconLeft={<Link size={12} />} onClick={props.onLinkRange}>
              {text['timeline.linkAct']}
            </Button>
          )}
          <BarButton label={text['canvas.deselect']} onClick={props.onClearCelRange}>
            <X size={12} />
          </BarButton>
        </span>
      )}
      {props.loop && (
        <span className={styles.chip} title={text['timeline.loopChipHint']} data-loop-chip="">
          {`loop ${frameRangeText(props.loop.from, props.loop.to)}`}
          <Button size="sm" variant="secondary" pixel title={text['timeline.loopToTagHint']} onClick={props.onTagLoop}>
            {text['timeline.addTagChip']}
          </Button>
          <BarButton label={text['timeline.loopClearHint']} onClick={props.onClearLoopRange}>
            <X size={12} />
          </BarButton>
        </span>
      )}
      <span className={styles.counter} data-frame-counter="">
        {`${frameNumber(Math.max(0, activeIndex))} / ${String(frames.length).padStart(2, '0')}`}
      </span>
      <BarButton label={text['timeline.duplicateFrame']} onClick={props.onDuplicateFrame}>
        <CopyPlus size={14} />
      </BarButton>
      <BarButton label={text['timeline.addEmptyFrame']} onClick={props.onAddFrame}>
        <Plus size={14} />
      </BarButton>
      <BarButton label={props.collapsed ? text['timeline.expand'] : text['timeline.collapse']} onClick={props.onToggleCollapsed}>
        {props.collapsed ? <ChevronUp size={14} /> : <ChevronDown size={14} />}
      </BarButton>
    </div>
  );
});
