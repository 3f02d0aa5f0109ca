import { Trash2 } from 'lucide-react';
import { useEffect, useRef, useState, type CSSProperties, type MouseEvent, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import { useContextMenu, type ContextMenuItem } from '../chrome/contextMenu';
import type { PlayDirection } from '../core/document/frameTag';
import type { FrameRow, TagRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import type { DisplayColumn } from './displayColumns';
import { boundaryX, frameBoundaries, gapMovesFrames, nearestFrameCentre, nearestFrameGap } from './frameGaps';
import { InlineNameInput } from './InlineNameInput';
import styles from './TagLane.module.css';
import { directionMark, tagSpan, type TagBand } from './tagLanes';
import { dragThreshold, frameRangeText, tagLaneHeight } from './timelineGeometry';

/** A tag's end being dragged to a new frame. */
export interface TagResize {
  tagId: string;
  edge: 'start' | 'end';
  from: number;
  to: number;
  moved: boolean;
}

export interface TagLaneProps {
  bands: readonly TagBand[];
  columns: readonly DisplayColumn[];
  frames: readonly FrameRow[];
  tags: readonly TagRow[];
  collapsedTagIds: readonly string[];
  activeTagId: string | null;
  height: number;
  renamingTagId: string | null;
  resize: TagResize | null;
  onResizeChange(resize: TagResize | null): void;
  onRenamingChange(tagId: string | null): void;
  onTagClick(tag: TagRow): void;
  onRenameTag(tagId: string, name: string): void;
  onSetTagDirection(tagId: string, direction: PlayDirection): void;
  onDeleteTag(tagId: string): void;
  onSetTagRange(tagId: string, fromFrameId: string, toFrameId: string): void;
  onToggleTagCollapsed(tagId: string, collapsed: boolean): void;
  onMoveFrames(frameIds: readonly string[], gap: number): void;
}

interface TagDrag {
  tag: TagRow;
  startX: number;
  active: boolean;
  gap: number | null;
}

const directionKeys = new Map<PlayDirection, 'timeline.dirForward' | 'timeline.dirReverse' | 'timeline.dirPingpong'>([
  ['forward', 'timeline.dirForward'],
  ['reverse', 'timeline.dirReverse'],
  ['pingpong', 'timeline.dirPingpong'],
]);

/**
 * The frame tags drawn as bands over the frame header: a click sets the loop to the tag, a drag
 * moves its frames to another gap, the grips at its ends change its range, a double-click renames
 * it and a right-click opens its menu.
 */
export function TagLane(props: TagLaneProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const laneRef = useRef<HTMLDivElement>(null);
  const [drag, setDrag] = useState<TagDrag | null>(null);
  // The click that the release ending a drag or resize produces on the band is not a click.
  const swallowClick = useRef(false);
  const latest = useRef(props);
  useEffect(() => {
    latest.current = props;
  });

  const laneX = (clientX: number) => clientX - (laneRef.current?.getBoundingClientRect().left ?? 0);
  const frameIdsOf = (lo: number, hi: number) => latest.current.frames.slice(lo, hi + 1).map((frame) => frame.id);

  const dragging = drag !== null;
  useEffect(() => {
    if (!dragging) return;
    const onMove = (event: globalThis.PointerEvent) => {
      setDrag((current) => {
        if (!current) return current;
        const active = current.active || Math.abs(event.clientX - current.startX) > dragThreshold;
        if (!active) return current;
        const { lo, hi } = tagSpan(current.tag);
        const { columns, frames, tags } = latest.current;
        const gap = nearestFrameGap(frameBoundaries(columns, frames.length), tags, lo, hi, laneX(event.clientX));
        return { ...current, active, gap };
      });
    };
    const onUp = (event: globalThis.PointerEvent) => {
      setDrag((current) => {
        if (current?.active) {
          swallowClick.current = (event.target as Element | null)?.closest?.(`[data-tag-band="${current.tag.id}"]`) != null;
          const { lo, hi } = tagSpan(current.tag);
          if (current.gap !== null && gapMovesFrames(lo, hi, current.gap)) {
            latest.current.onMoveFrames(frameIdsOf(lo, hi), current.gap);
          }
        }
        return null;
      });
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [dragging]);

  const resizing = props.resize !== null;
  useEffect(() => {
    if (!resizing) return;
    const onMove = (event: globalThis.PointerEvent) => {
      const { resize, columns, tags, onResizeChange } = latest.current;
      const tag = tags.find((candidate) => candidate.id === resize?.tagId);
      const fi = nearestFrameCentre(columns, laneX(event.clientX));
      if (!resize || !tag || fi === null) return;
      const { lo, hi } = tagSpan(tag);
      const next =
        resize.edge === 'start' ? { ...resize, from: Math.min(fi, hi) } : { ...resize, to: Math.max(fi, lo) };
      if (next.from !== resize.from || next.to !== resize.to) onResizeChange({ ...next, moved: true });
    };
    const onUp = () => {
      const { resize, tags, frames, onResizeChange, onSetTagRange } = latest.current;
      const tag = tags.find((candidate) => candidate.id === resize?.tagId);
      if (resize && tag) {
        const { lo, hi } = tagSpan(tag);
        if (resize.from !== lo || resize.to !== hi) onSetTagRange(tag.id, frames[resize.from].id, frames[resize.to].id);
        if (resize.moved) swallowClick.current = true;
      }
      onResizeChange(null);
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [resizing]);

  const openTagMenu = (event: MouseEvent, tag: TagRow) => {
    const collapsed = props.collapsedTagIds.includes(tag.id);
    const items: ContextMenuItem[] = [
      { label: text['common.rename'], onSelect: () => props.onRenamingChange(tag.id) },
      {
        label: collapsed ? text['timeline.tagExpand'] : text['timeline.tagCollapse'],
        onSelect: () => props.onToggleTagCollapsed(tag.id, !collapsed),
      },
      { kind: 'separator' },
      { kind: 'label', label: text['timeline.tagDirectionLabel'] },
      ...[...directionKeys].map(([direction, key]) => ({
        label: text[key],
        checked: tag.direction === direction,
        onSelect: () => props.onSetTagDirection(tag.id, direction),
      })),
      { kind: 'separator' },
      { label: text['timeline.tagDelete'], icon: <Trash2 size={14} />, danger: true, onSelect: () => props.onDeleteTag(tag.id) },
    ];
    openMenu(event, items);
  };

  const onBandPointerDown = (event: PointerEvent, tag: TagRow) => {
    if (event.button !== 0 || props.renamingTagId === tag.id) return;
    swallowClick.current = false;
    setDrag({ tag, startX: event.clientX, active: false, gap: null });
  };
  const onGripPointerDown = (event: PointerEvent, tag: TagRow, edge: 'start' | 'end') => {
    if (event.button !== 0) return;
    event.stopPropagation();
    swallowClick.current = false;
    const { lo, hi } = tagSpan(tag);
    props.onResizeChange({ tagId: tag.id, edge, from: lo, to: hi, moved: false });
  };
  const onBandClick = (tag: TagRow) => {
    if (swallowClick.current) {
      swallowClick.current = false;
      return;
    }
    if (props.collapsedTagIds.includes(tag.id)) props.onToggleTagCollapsed(tag.id, false);
    else props.onTagClick(tag);
  };

  const dropX = drag?.active && drag.gap !== null ? boundaryX(frameBoundaries(props.columns, props.frames.length), drag.gap) : null;
  return (
    <div ref={laneRef} className={styles.lane} style={{ height: props.height }} data-tag-lane="">
      {props.bands.map(({ tag, lane, left, width }) => {
        const collapsed = props.collapsedTagIds.includes(tag.id);
        const renaming = props.renamingTagId === tag.id;
        const { lo, hi } = tagSpan(tag);
        const hint = collapsed ? text['timeline.tagBandCollapsedHint'] : text['timeline.tagBandHint'];
        const mark = directionMark(tag.direction);
        return (
          <div
            key={tag.id}
            className={classNames(styles.band, drag?.active && drag.tag.id === tag.id && styles.dragged)}
            style={{
              left,
              width,
              top: lane * tagLaneHeight + 1,
              '--tag-color': tag.id === props.activeTagId ? 'var(--accent)' : tag.color,
            } as CSSProperties}
            title={hint(tag.name, text[directionKeys.get(tag.direction) ?? 'timeline.dirForward'], frameRangeText(lo, hi))}
            data-tag-band={tag.id}
            onPointerDown={(event) => onBandPointerDown(event, tag)}
            onClick={() => onBandClick(tag)}
            onDoubleClick={() => props.onRenamingChange(tag.id)}
            onContextMenu={(event) => openTagMenu(event, tag)}
          >
            {renaming ? (
              <InlineNameInput
                className={styles.nameInput}
                initial={tag.name}
                label={text['timeline.tagNameAria']}
                onDone={(name) => {
                  props.onRenamingChange(null);
                  if (name !== null) props.onRenameTag(tag.id, name);
                }}
              />
            ) : (
              <span className={styles.label}>
                {tag.name}
                {mark !== '' && ` ${mark}`}
              </span>
            )}
            {!collapsed && !renaming && (
              <>
                <span
                  className={classNames(styles.grip, styles.gripStart)}
                  title={text['timeline.tagResizeHint']}
                  data-tag-grip="start"
                  onPointerDown={(event) => onGripPointerDown(event, tag, 'start')}
                  onClick={(event) => event.stopPropagation()}
                  onDoubleClick={(event) => event.stopPropagation()}
                />
                <span
                  className={classNames(styles.grip, styles.gripEnd)}
                  title={text['timeline.tagResizeHint']}
                  data-tag-grip="end"
                  onPointerDown={(event) => onGripPointerDown(event, tag, 'end')}
                  onClick={(event) => event.stopPropagation()}
                  onDoubleClick={(event) => event.stopPropagation()}
                />
              </>
            )}
          </div>
        );
      })}
      {dropX !== null && <span className={styles.dropLine} style={{ left: dropX - 1 }} />}
    </div>
  );
}
