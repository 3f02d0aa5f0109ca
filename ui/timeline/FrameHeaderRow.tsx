import { memo, useEffect, useLayoutEffect, useRef, useState, type MouseEvent, type PointerEvent } from 'react';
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

/** What a frame's head and preview do with the pointer: the row's handlers as they are at the time. */
interface FrameHeadHandlers {
  onHeadPointerDown(event: PointerEvent, fi: number): void;
  onHeadEnter(fi: number): void;
  onHeadDoubleClick(fi: number): void;
  onFrameMenu(event: MouseEvent, fi: number): void;
  onExpandTag(tagId: string): void;
  onPreviewClick(fi: number): void;
  onDurationDone(frameId: string, entry: string | null): void;
}

interface FrameHeadProps {
  column: DisplayColumn;
  index: number;
  /** The column's frame; null for a gap or a folded tag. */
  frame: FrameRow | null;
  top: number;
  showPreview: boolean;
  active: boolean;
  inLoop: boolean;
  grabbable: boolean;
  inDragSource: boolean;
  edited: boolean;
  editingDuration: boolean;
  framePreview: (frameId: string, longest: number) => SampledPicture;
  canvasSize: CanvasSize;
  revision: unknown;
  handlers: FrameHeadHandlers;
}

/**
 * One column's head and preview. It renders again only when what it shows changes: a step of
 * playback renders the head it leaves and the one it enters.
 */
const FrameHead = memo(function FrameHead(props: FrameHeadProps) {
  const text = useUiText();
  const { column, index, frame, top, handlers } = props;
  const left = index * frameColumnWidth;
  const key = `${column.kind}:${index}`;
  if (column.kind === 'ordergap') {
    return (
      <>
        <div key={`h${key}`} className={classNames(styles.head, styles.gap)} style={{ left, top }} />
        {props.showPreview && <div key={`p${key}`} className={classNames(styles.preview, styles.gap)} style={{ left, top: top + headerRowHeight }} />}
      </>
    );
  }
  if (column.kind === 'collapsed') {
    const { tag, from, to } = column;
    return (
      <>
        <div
          className={classNames(styles.head, styles.collapsed)}
          style={{ left, top, borderTopColor: tag.color }}
          title={text['timeline.collapsedHeadHint'](tag.name, frameRangeText(from, to), to - from + 1)}
          data-collapsed-head={tag.id}
          onClick={() => handlers.onExpandTag(tag.id)}
        >
          …
        </div>
        {props.showPreview && (
          <div
            className={classNames(styles.preview, styles.hatched)}
            style={{ left, top: top + headerRowHeight }}
            title={text['timeline.collapsedCelHint'](tag.name)}
            onClick={() => handlers.onExpandTag(tag.id)}
          />
        )}
      </>
    );
  }
  if (!frame) return null;
  const { fi } = column;
  const { active, edited } = props;
  return (
    <>
      <div
        className={classNames(
          styles.head,
          props.inLoop && styles.loop,
          active && styles.active,
          props.grabbable && styles.grab,
          props.inDragSource && styles.dragSource,
          edited && styles.edited,
        )}
        style={{ left, top }}
        title={text['timeline.headHint']}
        data-frame-head={fi}
        data-active={active || undefined}
        onPointerDown={(event) => handlers.onHeadPointerDown(event, fi)}
        onPointerEnter={() => handlers.onHeadEnter(fi)}
        onDoubleClick={() => handlers.onHeadDoubleClick(fi)}
        onContextMenu={(event) => handlers.onFrameMenu(event, fi)}
      >
        {frame.hasLayerOrder && <span className={styles.orderMark} title={text['timeline.frameOrderMark']} />}
        <span className={styles.number}>{frameNumber(fi)}</span>
        {props.editingDuration ? (
          <DurationInput
            initial={frame.durationMs}
            label={text['timeline.durationAria']}
            onDone={(entry) => handlers.onDurationDone(frame.id, entry)}
          />
        ) : (
          <span className={styles.duration}>{frame.durationMs}</span>
        )}
      </div>
      {props.showPreview && (
        <div
          className={classNames(styles.preview, active && styles.active, edited && styles.edited)}
          style={{ left, top: top + headerRowHeight, height: previewRowHeight }}
          title={text['timeline.previewCellHint']}
          data-frame-preview={fi}
          onClick={() => handlers.onPreviewClick(fi)}
          onContextMenu={(event) => handlers.onFrameMenu(event, fi)}
        >
          <FramePreviewThumb
            frameId={frame.id}
            framePreview={props.framePreview}
            width={props.canvasSize.width}
            height={props.canvasSize.height}
            revision={props.revision}
          />
        </div>
      )}
    </>
  );
});

/** The frame header and the preview row under it, for the columns in view. */
export function FrameHeaderRow(props: FrameHeaderRowProps) {
  const { columns, span, frames, top } = props;
  // The heads call the row's handlers as they are when the pointer acts, so that a new handler
  // alone renders no head again.
  const latest = useRef(props);
  useLayoutEffect(() => {
    latest.current = props;
  });
  const [handlers] = useState<FrameHeadHandlers>(() => ({
    onHeadPointerDown: (event, fi) => latest.current.onHeadPointerDown(event, fi),
    onHeadEnter: (fi) => latest.current.onHeadEnter(fi),
    onHeadDoubleClick: (fi) => latest.current.onHeadDoubleClick(fi),
    onFrameMenu: (event, fi) => latest.current.onFrameMenu(event, fi),
    onExpandTag: (tagId) => latest.current.onExpandTag(tagId),
    onPreviewClick: (fi) => latest.current.onPreviewClick(fi),
    onDurationDone: (frameId, entry) => latest.current.onDurationDone(frameId, entry),
  }));
  const heads = [];
  for (let index = span.first; index <= span.last; index++) {
    const column = columns[index];
    const frame = column.kind === 'frame' ? frames[column.fi] : null;
    const fi = column.kind === 'collapsed' ? -1 : column.fi;
    const active = frame !== null && frame.id === props.activeFrameId;
    const edited = frame !== null && frame.id === props.frameOrderTargetId;
    heads.push(
      <FrameHead
        key={`${column.kind}:${index}`}
        column={column}
        index={index}
        frame={frame}
        top={top}
        showPreview={props.showPreview}
        active={active}
        inLoop={inside(props.loop, fi)}
        grabbable={props.frameOrderTargetId === null && (active || inside(props.grabRange, fi))}
        inDragSource={inside(props.dragSource, fi)}
        edited={edited}
        editingDuration={frame !== null && props.durationEditId === frame.id}
        framePreview={props.framePreview}
        canvasSize={props.canvasSize}
        revision={props.revision}
        handlers={handlers}
      />,
    );
  }
  return <>{heads}</>;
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
