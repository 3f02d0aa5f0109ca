import { useEffect, useRef, type MouseEvent, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import type { SampledPicture } from '../core/raster/sampledFrame';
import type { CanvasSize, FrameRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import type { DisplayColumn } from './displayColumns';
import styles from './FrameHeaderRow.module.css';
import { FramePreviewThumb } from './FramePreviewThumb';
import type { IndexSpan } from './renderedWindow';
import { frameColumnWidth, frameNumber, frameRangeText, headerRowHeight, previewRowHeight } from './timelineGeometry';

export interface FrameHeaderRowProps {
  columns: readonly DisplayColumn[];
  span: IndexSpan;
  frames: readonly FrameRow[];
  top: number;
  showPreview: boolean;
  activeFrameId: string;
  /** The frames highlighted as the loop: the loop range, or the range a header drag is drawing. */
  loop: { from: number; to: number } | null;
  /** The loop range itself, where a press picks up frames to move. */
  grabRange: { from: number; to: number } | null;
  frameOrderTargetId: string | null;
  dragSource: { from: number; to: number } | null;
  durationEditId: string | null;
  framePreview: (frameId: string, longest: number) => SampledPicture;
  canvasSize: CanvasSize;
  revision: unknown;
  onHeadPointerDown(event: PointerEvent, fi: number): void;
  onHeadEnter(fi: number): void;
  onHeadDoubleClick(fi: number): void;
  onFrameMenu(event: MouseEvent, fi: number): void;
  onExpandTag(tagId: string): void;
  onPreviewClick(fi: number): void;
  onDurationDone(frameId: string, entry: string | null): void;
}

const inside = (range: { from: number; to: number } | null, fi: number) => range !== null && fi >= range.from && fi <= range.to;

/** The frame header and the preview row under it, for the columns in view. */
export function FrameHeaderRow(props: FrameHeaderRowProps) {
  const text = useUiText();
  const { columns, span, frames, top } = props;
  const heads = [];
  const previews = [];
  for (let index = span.first; index <= span.last; index++) {
    const column = columns[index];
    const left = index * frameColumnWidth;
    const key = `${column.kind}:${index}`;
    if (column.kind === 'ordergap') {
      heads.push(<div key={key} className={classNames(styles.head, styles.gap)} style={{ left, top }} />);
      if (props.showPreview) previews.push(<div key={key} className={classNames(styles.preview, styles.gap)} style={{ left, top: top + headerRowHeight }} />);
      continue;
    }
    if (column.kind === 'collapsed') {
      const { tag, from, to } = column;
      heads.push(
        <div
          key={key}
          className={classNames(styles.head, styles.collapsed)}
          style={{ left, top, borderTopColor: tag.color }}
          title={text['timeline.collapsedHeadHint'](tag.name, frameRangeText(from, to), to - from + 1)}
          data-collapsed-head={tag.id}
          onClick={() => props.onExpandTag(tag.id)}
        >
          …
        </div>,
      );
      if (props.showPreview) {
        previews.push(
          <div
            key={key}
            className={classNames(styles.preview, styles.hatched)}
            style={{ left, top: top + headerRowHeight }}
            title={text['timeline.collapsedCelHint'](tag.name)}
            onClick={() => props.onExpandTag(tag.id)}
          />,
        );
      }
      continue;
    }
    const { fi } = column;
    const frame = frames[fi];
    const active = frame.id === props.activeFrameId;
    const edited = frame.id === props.frameOrderTargetId;
    const grabbable = props.frameOrderTargetId === null && (active || inside(props.grabRange, fi));
    heads.push(
      <div
        key={key}
        className={classNames(
          styles.head,
          inside(props.loop, fi) && styles.loop,
          active && styles.active,
          grabbable && styles.grab,
          inside(props.dragSource, fi) && styles.dragSource,
          edited && styles.edited,
        )}
        style={{ left, top }}
        title={text['timeline.headHint']}
        data-frame-head={fi}
        data-active={active || undefined}
        onPointerDown={(event) => props.onHeadPointerDown(event, fi)}
        onPointerEnter={() => props.onHeadEnter(fi)}
        onDoubleClick={() => props.onHeadDoubleClick(fi)}
        onContextMenu={(event) => props.onFrameMenu(event, fi)}
      >
        {frame.hasLayerOrder && <span className={styles.orderMark} title={text['timeline.frameOrderMark']} />}
        <span className={styles.number}>{frameNumber(fi)}</span>
        {props.durationEditId === frame.id ? (
          <DurationInput
            initial={frame.durationMs}
            label={text['timeline.durationAria']}
            onDone={(entry) => props.onDurationDone(frame.id, entry)}
          />
        ) : (
          <span className={styles.duration}>{frame.durationMs}</span>
        )}
      </div>,
    );
    if (props.showPreview) {
      previews.push(
        <div
          key={key}
          className={classNames(styles.preview, active && styles.active, edited && styles.edited)}
          style={{ left, top: top + headerRowHeight, height: previewRowHeight }}
          title={text['timeline.previewCellHint']}
          data-frame-preview={fi}
          onClick={() => props.onPreviewClick(fi)}
          onContextMenu={(event) => props.onFrameMenu(event, fi)}
        >
          <FramePreviewThumb
            frameId={frame.id}
            framePreview={props.framePreview}
            width={props.canvasSize.width}
            height={props.canvasSize.height}
            revision={props.revision}
          />
        </div>,
      );
    }
  }
  return (
    <>
      {heads}
      {previews}
    </>
  );
}

/** The milliseconds of a frame as an input: Enter or leaving commits the entry, Escape drops it. */
function DurationInput({ initial, label, onDone }: { initial: number; label: string; onDone(entry: string | null): void }) {
  const ref = useRef<HTMLInputElement>(null);
  const finished = useRef(false);
  useEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, []);
  const finish = (entry: string | null) => {
    if (finished.current) return;
    finished.current = true;
    onDone(entry);
  };
  return (
    <input
      className={styles.durationInput}
      defaultValue={String(initial)}
      inputMode="numeric"
      aria-label={label}
      ref={ref}
      onPointerDown={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === 'Enter') finish(event.currentTarget.value);
        else if (event.key === 'Escape') finish(null);
      }}
      onBlur={(event) => finish(event.currentTarget.value)}
    />
  );
}
