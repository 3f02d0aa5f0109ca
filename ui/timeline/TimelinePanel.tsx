import { FolderPlus, Plus } from 'lucide-react';
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type MouseEvent, type PointerEvent } from 'react';
import { useContextMenu, type ContextMenuItem } from '../chrome/contextMenu';
import { KeptWhileHidden } from '../chrome/KeptWhileHidden';
import { useShortcutText } from '../chrome/shortcutText';
import { celKey } from '../core/document/cel';
import type { TagRow } from '../editor/editorSnapshot';
import { selectLayerRange } from '../editor/layerRangeSelection';
import { isMacPlatform } from '../editor/macPlatform';
import { revealScrollBehavior, scrollToRevealColumn, timelineColumnOfFrame } from '../editor/timelineScrolling';
import { useUiText } from '../editor/uiLanguage';
import { dropLayers } from '../layers/layerDrop';
import { partMenuItems } from '../layers/layerMenuItems';
import { useLayerRowDrag, type LayerDrag } from '../layers/useLayerRowDrag';
import { useSwapAnimation } from '../layers/useSwapAnimation';
import { CelColumn } from './CelColumn';
import { columnFirstVisible } from './celSpans';
import { celMenuItems } from './celMenu';
import { parseDurationEntry } from './durationEntry';
import { frameBoundaries, boundaryX } from './frameGaps';
import { FrameHeaderRow } from './FrameHeaderRow';
import { frameMenuItems } from './frameMenu';
import { gridLocator } from './gridLocator';
import { NameCell, type NameCellActions } from './NameCell';
import { OrderCurves } from './OrderCurves';
import { TagLane, type TagResize } from './TagLane';
import { packTagLanes, tagLaneRowHeight, TagLabelWidths, tagSpan } from './tagLanes';
import { TimelineBar } from './TimelineBar';
import { TimelineModel } from './timelineModel';
import styles from './TimelinePanel.module.css';
import type { TimelinePanelProps, TimelinePartHandlers } from './timelinePanelProps';
import { clampNameWidth, defaultNameWidth, frameColumnWidth, headerRowHeight, layerRowHeight, previewRowHeight } from './timelineGeometry';
import { useCelDrags, type CelRange } from './useCelDrags';
import { useEdgeAutoscroll } from './useEdgeAutoscroll';
import { useFrameDrags } from './useFrameDrags';
import { useGridWindow } from './useGridWindow';
import { usePartBandDrag } from './usePartBandDrag';

/** Measures tag labels in the lane's extra-small interface font. */
function measureLabel(text: string): number | null {
  const canvas = document.createElement('canvas').getContext('2d');
  if (!canvas) return null;
  const root = getComputedStyle(document.documentElement);
  canvas.font = `${root.getPropertyValue('--t-ui-xs').trim() || '11px'} ${root.getPropertyValue('--font-ui').trim() || 'sans-serif'}`;
  return canvas.measureText(text).width;
}

/** No cels: what the grid marks while nothing is dragged. */
const noCels: ReadonlySet<string> = new Set();

/** The rows and columns a folded timeline builds: none. */
const foldedSpans = { rows: { first: 0, last: -1 }, columns: { first: 0, last: -1 } };

/**
 * The timeline under the stage: frames as columns and layers as rows, with the transport bar, the
 * tag lane, the frame header and previews, the layer names and the cels. Only the rows and columns
 * in view are built. It keeps view state only; every document change goes through its callbacks.
 */
export function TimelinePanel(props: TimelinePanelProps) {
  const text = useUiText();
  const shortcut = useShortcutText();
  const openMenu = useContextMenu();
  const areaRef = useRef<HTMLDivElement>(null);
  const namesRef = useRef<HTMLDivElement>(null);
  const [nameWidth, setNameWidth] = useState(defaultNameWidth);
  const [heldRange, setCelRangeState] = useState<CelRange | null>(null);
  const [durationEditId, setDurationEditId] = useState<string | null>(null);
  const [renameLayerId, setRenameLayerId] = useState<string | null>(null);
  const [renamingTagId, setRenamingTagId] = useState<string | null>(null);
  const [tagResize, setTagResize] = useState<TagResize | null>(null);
  const [labelWidths] = useState(() => new TagLabelWidths(measureLabel));
  const skipKeepInView = useRef(false);
  // What handlers made once (the name cells', the row drag's drop) read when they run.
  const latestProps = useRef(props);

  const { frames, layers, tags, collapsedTagIds, frameRowIds, frameOrderTargetId, tweens, celLinks } = props;
  const model = useMemo(
    () => new TimelineModel({ frames, layers, tags, collapsedTagIds, frameRowIds, frameOrderTargetId, tweens, celLinks }),
    [frames, layers, tags, collapsedTagIds, frameRowIds, frameOrderTargetId, tweens, celLinks],
  );
  // A range whose frames or layers went away with an edit is dropped rather than shown half.
  const celRange =
    heldRange && heldRange.end < frames.length && heldRange.layerIds.every((id) => model.layer(id) !== undefined) ? heldRange : null;
  const loop = props.loopStart !== null && props.loopEnd !== null ? { from: props.loopStart, to: props.loopEnd } : null;

  const reportRange = props.onCelRangeChange;
  const setCelRange = useCallback(
    (range: CelRange | null) => {
      setCelRangeState(range);
      reportRange(range && { layerIds: range.layerIds, frameIds: frames.slice(range.start, range.end + 1).map((frame) => frame.id) });
    },
    [frames, reportRange],
  );

  // Tags as the lane shows them, a resize in progress applied.
  const shownTags = useMemo(
    () => (tagResize ? tags.map((tag) => (tag.id === tagResize.tagId ? { ...tag, from: tagResize.from, to: tagResize.to } : tag)) : tags),
    [tags, tagResize],
  );
  const textScale = typeof document === 'undefined' ? '1' : document.documentElement.style.getPropertyValue('--ui-text-scale');
  const lanes = useMemo(
    () => packTagLanes(shownTags, model.columns, (tag) => labelWidths.widthOf(tag, textScale)),
    [shownTags, model.columns, labelWidths, textScale],
  );
  const laneHeight = tagLaneRowHeight(tags.length > 0, lanes.laneCount);
  const headerHeight = laneHeight + headerRowHeight + (props.showPreview ? previewRowHeight : 0);
  const gridWidth = model.columns.length * frameColumnWidth;
  const gridHeight = model.rows.length * layerRowHeight;

  // The active frame stays in view: instantly while playing or when it lies far off, smoothly otherwise.
  // Before the grid's window is worked out, so a panel shown again builds its cels once, where it ends up.
  const activeIndex = model.frameIds.indexOf(props.activeFrameId);
  const { collapsed, playing } = props;
  useLayoutEffect(() => {
    const area = areaRef.current;
    if (skipKeepInView.current) {
      skipKeepInView.current = false;
      return;
    }
    if (!area || collapsed || activeIndex < 0 || area.clientWidth === 0) return;
    const column = timelineColumnOfFrame(activeIndex, (fi) => model.collapsedTags[fi] !== undefined, [...model.gapFrames]);
    const left = scrollToRevealColumn(column, area.scrollLeft, area.clientWidth, nameWidth, frameColumnWidth);
    if (left !== null) area.scrollTo({ left, behavior: revealScrollBehavior(area.scrollLeft, left, area.clientWidth, playing) });
    // Only a change of the active frame or an unfolding moves the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [activeIndex, collapsed]);

  const gridLayout = { rowCount: model.rows.length, columns: model.columns, headerHeight, nameWidth, hasBands: model.hasBands };
  const gridWindow = useGridWindow(areaRef, !props.collapsed, `${nameWidth + gridWidth}x${headerHeight + gridHeight}`, gridLayout);
  // A folded timeline builds no rows or columns; it keeps the grid it last showed, hidden.
  const { rows: rowSpan, columns: columnSpan } = props.collapsed ? foldedSpans : gridWindow;
  const locate = () => gridLocator(areaRef.current, model, nameWidth, headerHeight);

  const cels = useCelDrags({
    model,
    layers,
    frameRowIds,
    cels: props.cels,
    lockedLayerIds: props.lockedLayerIds,
    activeLayerId: props.activeLayerId,
    activeFrameId: props.activeFrameId,
    frameOrderTargetId,
    celRange,
    setCelRange,
    locate,
    onSelectCel: props.onSelectCel,
    onLoadCelSelection: props.onLoadCelSelection,
    onDropCels: props.onDropCels,
    onCelMoveChange: props.onCelMoveChange,
  });
  const frameDrags = useFrameDrags({
    model,
    tags,
    activeFrameId: props.activeFrameId,
    loop,
    frameOrderTargetId,
    locate,
    onSelectFrame: props.onSelectFrame,
    onSetLoopRange: props.onSetLoopRange,
    onMoveFrames: props.onMoveFrames,
    onCopyFrames: props.onCopyFrames,
    onFrameMoveChange: props.onFrameMoveChange,
  });
  const partBand = usePartBandDrag({
    model,
    locate,
    onMoveStart: () => {
      cels.cancel();
      setCelRange(null);
    },
    onSetPlacementRange: props.partHandlers?.onSetPlacementRange,
  });

  useEdgeAutoscroll(areaRef, {
    active: cels.rangeDragging || frameDrags.frameDrag !== null,
    leftInset: nameWidth,
    maxSpeedX: frameColumnWidth,
    vertical: cels.rangeDragging ? { topInset: headerHeight, maxSpeed: layerRowHeight } : null,
    onScroll: (x, y) => {
      cels.followPointer(x, y);
      frameDrags.followPointer(x);
    },
  });

  // Layers dragged by their names (or, while a frame's layer order is edited, by its cels) are
  // reordered, or copied with Alt, as the layer list does it; during that edit only among siblings.
  const editedIndex = frameOrderTargetId === null ? -1 : model.frameIds.indexOf(frameOrderTargetId);
  const editedSpanEnd = editedIndex < 0 ? -1 : frames.findIndex((frame, fi) => fi > editedIndex && frame.hasLayerOrder);
  const inEditedSpan = (fi: number) => editedIndex >= 0 && fi >= editedIndex && (editedSpanEnd < 0 || fi < editedSpanEnd);
  const rowLayer = (row: number) => (editedIndex >= 0 ? model.layerAt(row, editedIndex) : model.rows[row]?.layer);
  const layerDrag = useLayerRowDrag((drag: LayerDrag, copy: boolean) => {
    const target = rowLayer(drag.overRow);
    const current = latestProps.current;
    const move = current.onMoveLayerTo;
    if (!target || !move) return;
    const reorderOnly = current.frameOrderTargetId !== null;
    const copying = copy && !reorderOnly && current.onCopyLayerTo !== undefined;
    dropLayers(current.layers, {
      targetId: target.id,
      draggedId: drag.layerId,
      selected: current.selectedLayerIds,
      zone: drag.zone,
      action: copying && current.onCopyLayerTo ? current.onCopyLayerTo : move,
      copy: copying,
      reorderOnly,
    });
  });
  const rowDrag = layerDrag.drag;

  // The swap animation of the name rows, off while playing or dragging rows.
  const rowOrderKey = model.referenceRowIds.join(',');
  useSwapAnimation(namesRef, 'data-layer-row', rowOrderKey, !playing && rowDrag === null);

  const rangeFor = (fi: number, fromLayerId: string | null, toLayerId: string | null): CelRange => ({
    layerIds: selectLayerRange(layers, model.referenceRowIds, frameRowIds ?? undefined, model.frameIds[fi] ?? '', fromLayerId, toLayerId),
    start: fi,
    end: fi,
  });

  const openFrameMenu = (event: MouseEvent, fi: number) => {
    const frame = frames[fi];
    if (!frame) return;
    props.onSelectFrame(frame.id);
    const rows = model.rowIdsOf(frame.id);
    const frameRange = rangeFor(fi, rows[0] ?? null, rows[rows.length - 1] ?? null);
    openMenu(
      event,
      frameMenuItems(
        { texts: text, frames, fi, tags, loop, frameCelLayerIds: frameRange.layerIds, shortcut },
        {
          selectFrameCels: () => setCelRange(frameRange),
          onAddFrame: props.onAddFrame,
          onDuplicateFrame: props.onDuplicateFrame,
          onNudgeFrame: props.onNudgeFrame,
          onDeleteFrame: props.onDeleteFrame,
          onDeleteFrames: props.onDeleteFrames,
          onBeginFrameOrder: props.onBeginFrameOrder,
          onClearFrameOrder: props.onClearFrameOrder,
          onRemoveFrameFromTag: props.onRemoveFrameFromTag,
          tagLoop: tagTheLoop,
          onClearLoopRange: props.onClearLoopRange,
        },
      ),
    );
  };

  const tagTheLoop = () => {
    const tagId = props.onAddTagFromLoop();
    if (tagId !== null) setRenamingTagId(tagId);
  };

  /** The heading and part items of a layer that places a part; null for any other layer. */
  const instanceMenuItems = (layerId: string, handlers: TimelinePartHandlers): ContextMenuItem[] | null => {
    const layer = props.layers.find((row) => row.id === layerId);
    if (layer?.kind !== 'clip' || !layer.placement) return null;
    return [{ kind: 'label', label: text['timeline.instanceMenuHeading'](layer.placement.clipName) }, ...partMenuItems(layer, handlers, text)];
  };

  const openCelMenu = (event: MouseEvent, layerId: string, fi: number) => {
    const frameId = model.frameIds[fi];
    const inside = celRange !== null && celRange.layerIds.includes(layerId) && fi >= celRange.start && fi <= celRange.end;
    let acted: CelRange = { layerIds: [layerId], start: fi, end: fi };
    if (inside) acted = celRange;
    else {
      props.onSelectCel(layerId, frameId);
      setCelRange(null);
    }
    const frameIds = model.frameIds.slice(acted.start, acted.end + 1);
    const groupsOf = (id: string) => frameIds.map((frame) => celLinks.get(celKey(id, frame)));
    const allLinked = acted.layerIds.every((id) => {
      const groups = groupsOf(id);
      return groups[0] !== undefined && groups.every((group) => group === groups[0]);
    });
    const anyLinked = acted.layerIds.some((id) => groupsOf(id).some((group) => group !== undefined));
    const anyDrawn = acted.layerIds.some((id) => frameIds.some((frame) => props.cels.get(celKey(id, frame))));
    const span = model.tweenPlaces.get(celKey(layerId, frameId))?.span ?? null;
    const inTween = frameIds.some((frame) => model.tweenPlaces.has(celKey(layerId, frame)));
    const clearRange = () => setCelRange(null);
    const { partHandlers } = props;
    openMenu(
      event,
      celMenuItems(
        {
          texts: text,
          layerId,
          frameId,
          frameIndex: fi,
          frameCount: frames.length,
          layerIds: acted.layerIds,
          frameIds,
          allLinked: frameIds.length > 1 && allLinked,
          anyLinked,
          anyDrawn,
          clipboardCels: props.clipboardCelCount(),
          inTween,
          span,
          partItems: partHandlers && acted.layerIds.length === 1 ? instanceMenuItems(layerId, partHandlers) : null,
          modifierHint: isMacPlatform() ? '⌘' : 'Ctrl',
        },
        {
          onLoadCelSelection: () => props.onLoadCelSelection(layerId, frameId, 'new'),
          onLinkCels: () => {
            props.onLinkCels(acted.layerIds, frameIds);
            clearRange();
          },
          onUnlinkCels: () => {
            props.onUnlinkCels(acted.layerIds, frameIds);
            clearRange();
          },
          onCopyCels: () => props.onCopyCels(layerId, frameIds),
          onPasteCels: () => props.onPasteCels(layerId, fi),
          onClearCels: () => props.onClearCels(acted.layerIds, frameIds),
          onFlipCels: (axis) => props.onFlipCels(acted.layerIds, frameIds, axis),
          onMakeRange: partHandlers && (() => partHandlers.onMakeRange([...acted.layerIds], frameIds)),
          onDuplicateFrame: () => props.onDuplicateFrame(frameId),
          onDeleteFrame: () => props.onDeleteFrame(frameId),
          onDeleteFrames: () => {
            props.onDeleteFrames(frameIds);
            clearRange();
          },
          onKeyframeRange: props.onKeyframeRange && ((kind) => props.onKeyframeRange?.(layerId, frameIds, kind)),
          onPathRange: props.onPathRange && (() => props.onPathRange?.(layerId, frameIds)),
          onWaveRange: props.onWaveRange && (() => props.onWaveRange?.(layerId, frameIds)),
          onOpenTweenSession: props.onOpenTweenSession && span ? () => props.onOpenTweenSession?.(span.id) : undefined,
          onBakeTween: props.onBakeTween && span ? () => props.onBakeTween?.(span.id) : undefined,
          onSetTweenEasing: props.onSetTweenEasing && span ? (easing) => props.onSetTweenEasing?.(span.id, easing) : undefined,
        },
      ),
    );
  };

  const openPreviewMenu = (event: MouseEvent) =>
    openMenu(event, [{ label: text['timeline.previewRow'], checked: props.showPreview, onSelect: props.onTogglePreview }]);

  const chooseTag = (tag: TagRow) => {
    const collapsedIds = collapsedTagIds.filter((id) => id !== tag.id);
    if (collapsedIds.length !== collapsedTagIds.length) props.onToggleTagCollapsed(tag.id, false);
    props.onTagClick(tag);
    const { lo } = tagSpan(tag);
    const first = frames[lo];
    if (!first) return;
    if (first.id !== props.activeFrameId) skipKeepInView.current = true;
    props.onSelectFrame(first.id);
    // The column counted as if this tag were open.
    const folded = new TimelineModel({ frames, layers, tags, collapsedTagIds: collapsedIds, frameRowIds, frameOrderTargetId, tweens, celLinks });
    const column = timelineColumnOfFrame(lo, (fi) => folded.collapsedTags[fi] !== undefined, [...folded.gapFrames]);
    areaRef.current?.scrollTo({ left: Math.max(0, (column - 1) * frameColumnWidth), behavior: 'smooth' });
  };

  // The name column's cells call these; one object per render keeps the cells' memo honest.
  const latestRowDrag = useRef(layerDrag);
  useEffect(() => {
    latestProps.current = props;
    latestRowDrag.current = layerDrag;
  });
  const [nameActions] = useState<NameCellActions>(() => ({
    onToggleVisibility: (id) => latestProps.current.onToggleVisibility(id),
    onToggleSolo: (id) => latestProps.current.onToggleSolo(id),
    onToggleLocked: (id) => latestProps.current.onToggleLocked(id),
    onToggleAlphaLocked: (id) => latestProps.current.onToggleAlphaLocked(id),
    onToggleClipped: (id) => latestProps.current.onToggleClipped(id),
    onToggleLayerCollapsed: (id) => latestProps.current.onToggleLayerCollapsed(id),
    onRowClick: (id, event) => {
      const current = latestProps.current;
      if ((event.target as HTMLElement).closest('button, input')) return;
      if (current.onLayerRowClick) current.onLayerRowClick(id, event);
      else {
        current.setSelectedLayerIds([id]);
        current.onSelectLayer(id);
      }
    },
    onRowDoubleClick: (id, onName) => {
      const current = latestProps.current;
      const layer = current.layers.find((candidate) => candidate.id === id);
      if (layer?.placement && current.partHandlers) current.partHandlers.onEnter(id);
      else if (onName) setRenameLayerId(id);
      else current.onOpenLayerProperties?.(id);
    },
    onMenu: (event, id) => {
      const current = latestProps.current;
      if (!current.onLayerMenu) return;
      current.onLayerMenu(event, id, {
        startRename: () => setRenameLayerId(id),
        // The layer over every frame.
        selectLayerCels: () => {
          const all = latestProps.current.frames;
          if (all.length === 0) return;
          setCelRangeState({ layerIds: [id], start: 0, end: all.length - 1 });
          latestProps.current.onCelRangeChange({ layerIds: [id], frameIds: all.map((frame) => frame.id) });
        },
      });
    },
    onRename: (id, name) => {
      setRenameLayerId(null);
      if (name !== null) latestProps.current.onRenameLayer(id, name);
    },
    onOutlineBadge: (id, anchor) => latestProps.current.onOutlineBadge?.(id, anchor),
    onSetLayerOpacity: (id, value) => latestProps.current.onSetLayerOpacity?.(id, value),
    onRowPointerDown: (id, row, event) => {
      if (latestProps.current.onMoveLayerTo) latestRowDrag.current.pressRow(id, row, event);
    },
    onRowPointerEnter: (row) => latestRowDrag.current.enterRow(row),
    onRowPointerMove: (row, isGroup, event) => {
      // While a frame's layer order is edited the drop only reorders, whatever part of the row is under the pointer.
      if (latestProps.current.frameOrderTargetId === null) latestRowDrag.current.moveOverRow(row, isGroup, event);
      else latestRowDrag.current.enterRow(row);
    },
  }));

  // The name column's resize handle.
  const startNameResize = (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const startX = event.clientX;
    const startWidth = nameWidth;
    const onMove = (move: globalThis.PointerEvent) => setNameWidth(clampNameWidth(startWidth + move.clientX - startX));
    const onUp = () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
  };

  // Cels: the drawn range (or the one being dragged out) and the drag's marks.
  const shownRange = cels.draggedRange ?? celRange;
  const clipsById = useMemo(() => new Map(props.clips.map((clip) => [clip.id, clip])), [props.clips]);
  const celTexts = useMemo(
    () => ({ linkedCelTitle: text['timeline.linkedCelTitle'], tweenLockedHint: text['timeline.tweenLockedHint'], tweenStartHint: text['timeline.tweenStartHint'] }),
    [text],
  );
  const range = useMemo(
    () => shownRange && { layerIds: new Set(shownRange.layerIds), start: shownRange.start, end: shownRange.end },
    [shownRange],
  );
  const dropTargets = cels.dropCells?.targets ?? noCels;
  const replacedCels = cels.dropCells && cels.move?.over ? cels.dropCells.replaced.map((fi) => celKey(cels.move?.over?.layerId ?? '', model.frameIds[fi])) : null;
  const replacedKey = replacedCels?.join('\n') ?? '';
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the key stands for the keys
  const replacedKeys = useMemo(() => (replacedCels ? new Set(replacedCels) : noCels), [replacedKey]);
  const { cels: snapshotCels, layerCrops, canvasSize, activeLayerId } = props;
  const hasPartHandlers = props.partHandlers !== undefined;
  const { moveSource } = cels;
  const { partDrag } = partBand;
  // What every cel shares: the same object while only the active frame or the scroll changes, so
  // that the columns those leave alone do not render again.
  const celContext = useMemo(
    () => ({
      model,
      cels: snapshotCels,
      celLinks,
      layerCrops,
      canvasSize,
      clips: clipsById,
      texts: celTexts,
      activeLayerId,
      frameOrderTargetId,
      hasPartHandlers,
      range,
      moveSource,
      dropTargets,
      replacedKeys,
      partDrag,
    }),
    [model, snapshotCels, celLinks, layerCrops, canvasSize, clipsById, celTexts, activeLayerId, frameOrderTargetId, hasPartHandlers, range, moveSource, dropTargets, replacedKeys, partDrag],
  );
  const [expandTag] = useState(() => (tagId: string) => latestProps.current.onToggleTagCollapsed(tagId, false));

  const highlightClip = props.highlightClipId ?? model.layer(props.activeLayerId)?.placement?.clipId ?? null;
  const nameCells = [];
  for (let row = rowSpan.first; row <= rowSpan.last; row++) {
    const { layer, depth } = model.rows[row];
    nameCells.push(
      <NameCell
        key={layer.id}
        layer={layer}
        depth={depth}
        top={row * layerRowHeight}
        active={layer.id === props.activeLayerId}
        selected={props.selectedLayerIds.length > 1 && props.selectedLayerIds.includes(layer.id)}
        locked={props.lockedLayerIds.has(layer.id)}
        solo={props.soloLayerId === layer.id}
        renaming={renameLayerId === layer.id}
        highlighted={layer.kind === 'clip' && layer.id !== props.activeLayerId && highlightClip !== null && layer.placement?.clipId === highlightClip}
        row={row}
        dropMark={rowDrag !== null && rowDrag.overRow === row && rowDrag.fromRow !== row ? rowDrag.zone : undefined}
        draggedAway={rowDrag !== null && rowDrag.fromRow === row && rowDrag.overRow !== row}
        actions={nameActions}
      />,
    );
  }
  const celColumns = [];
  if (rowSpan.first <= rowSpan.last) {
    for (let index = columnSpan.first; index <= columnSpan.last; index++) {
      const column = model.columns[index];
      if (column.kind === 'ordergap') continue;
      const active = column.kind === 'frame' && model.frameIds[column.fi] === props.activeFrameId;
      celColumns.push(
        <CelColumn
          key={index}
          context={celContext}
          index={index}
          firstRow={rowSpan.first}
          lastRow={rowSpan.last}
          activeFrameId={active ? props.activeFrameId : ''}
          firstVisible={column.kind === 'frame' ? columnFirstVisible(gridWindow.firstVisible, column.fi) : 0}
          text={text}
          onExpandTag={expandTag}
        />,
      );
    }
  }
  const curves = [];
  for (let index = columnSpan.first; index <= columnSpan.last; index++) {
    const column = model.columns[index];
    if (column.kind !== 'ordergap') continue;
    curves.push(
      <OrderCurves
        key={`gap${index}`}
        left={index * frameColumnWidth}
        before={model.rowIdsOf(model.frameIds[column.fi - 1])}
        after={model.rowIdsOf(model.frameIds[column.fi])}
        edited={column.fi === editedIndex}
      />,
    );
  }

  const celTarget = (event: { target: EventTarget }) => {
    const cell = (event.target as HTMLElement).closest<HTMLElement>('[data-cel]');
    if (!cell) return null;
    return { layerId: cell.dataset.cel?.split(':')[0] ?? '', fi: Number(cell.dataset.fi), row: Number(cell.dataset.row) };
  };
  /** The display row and frame of a group's hatched cell under the pointer. */
  const groupCelTarget = (event: { target: EventTarget }) => {
    const cell = (event.target as HTMLElement).closest<HTMLElement>('[data-group-cel]');
    return cell ? { layerId: cell.dataset.groupCel ?? '', fi: Number(cell.dataset.fi), row: Number(cell.dataset.row) } : null;
  };
  const onCelsPointerDown = (event: PointerEvent<HTMLElement>) => {
    if (frameOrderTargetId !== null) {
      // During a frame's layer-order edit a press inside the edited span picks up the layer shown there.
      const pressed = celTarget(event) ?? groupCelTarget(event);
      if (pressed && inEditedSpan(pressed.fi) && props.onMoveLayerTo) layerDrag.pressRow(pressed.layerId, pressed.row, event);
      return;
    }
    const target = celTarget(event);
    if (!target) return;
    const element = event.target as HTMLElement;
    const grip = element.closest<HTMLElement>('[data-part-grip]')?.dataset.partGrip;
    const plain = !event.metaKey && !event.ctrlKey && !event.shiftKey && !event.altKey;
    if (event.button === 0 && grip) {
      partBand.beginPartDrag(target.layerId, grip === 'from' ? 'from' : 'to', target.fi);
      return;
    }
    if (event.button === 0 && plain && element.closest('[data-part-handle]')) {
      partBand.beginPartDrag(target.layerId, 'move', target.fi);
      return;
    }
    cels.onCelPointerDown(event, target.layerId, target.fi, target.row);
  };

  const frameDrag = frameDrags.frameDrag;
  const dropLineX = frameDrag?.active && frameDrag.gap !== null ? boundaryX(frameBoundaries(model.columns, model.frameCount), frameDrag.gap) : null;
  const activeTagId = loop ? (tags.find((tag) => tagSpan(tag).lo === loop.from && tagSpan(tag).hi === loop.to)?.id ?? null) : null;
  const rangeChip =
    celRange && {
      ...celRange,
      allLinked: (() => {
        const groups = model.frameIds.slice(celRange.start, celRange.end + 1).map((frameId) => celLinks.get(celKey(celRange.layerIds[0], frameId)));
        return groups[0] !== undefined && groups.every((group) => group === groups[0]);
      })(),
    };
  const rangeFrameIds = celRange ? model.frameIds.slice(celRange.start, celRange.end + 1) : [];

  // Folding hides the grid rather than taking it down, and it is not built again while folded:
  // unfolding shows the same elements, and only the cels that changed meanwhile render again.
  const grid = props.collapsed
    ? null
    : (
      <div ref={areaRef} className={styles.scrollArea} data-timeline-scroll="">
        <div className={styles.grid} style={{ width: nameWidth + gridWidth, height: headerHeight + gridHeight }}>
          <div className={styles.head} style={{ height: headerHeight, width: nameWidth + gridWidth }}>
            <div className={styles.corner} style={{ width: nameWidth, height: headerHeight }} onContextMenu={openPreviewMenu}>
              {laneHeight > 0 && <div className={styles.laneCorner} style={{ height: laneHeight }} />}
              <div className={styles.headCorner} style={{ height: headerRowHeight }}>
                <span className={styles.cornerWord}>layers</span>
                <button type="button" className={styles.cornerButton} title={text['timeline.addGroup']} onClick={props.onAddGroup}>
                  <FolderPlus size={14} />
                </button>
                <button type="button" className={styles.cornerButton} title={text['timeline.addLayer']} onClick={props.onAddLayer}>
                  <Plus size={14} />
                </button>
              </div>
              {props.showPreview && (
                <div className={styles.previewCorner} style={{ height: previewRowHeight }}>
                  {text['timeline.previewLabel']}
                </div>
              )}
              <span
                className={styles.resizeHandle}
                title={text['timeline.colResizeHint']}
                onPointerDown={startNameResize}
                onDoubleClick={() => setNameWidth(defaultNameWidth)}
              />
            </div>
            <div className={styles.headCells} style={{ left: nameWidth, width: gridWidth, height: headerHeight }}>
              {laneHeight > 0 && (
                <TagLane
                  bands={lanes.bands}
                  columns={model.columns}
                  frames={frames}
                  tags={tags}
                  collapsedTagIds={collapsedTagIds}
                  activeTagId={activeTagId}
                  height={laneHeight}
                  renamingTagId={renamingTagId}
                  resize={tagResize}
                  onResizeChange={setTagResize}
                  onRenamingChange={setRenamingTagId}
                  onTagClick={props.onTagClick}
                  onRenameTag={props.onRenameTag}
                  onSetTagDirection={props.onSetTagDirection}
                  onDeleteTag={props.onDeleteTag}
                  onSetTagRange={props.onSetTagRange}
                  onToggleTagCollapsed={props.onToggleTagCollapsed}
                  onMoveFrames={props.onMoveFrames}
                />
              )}
              <FrameHeaderRow
                columns={model.columns}
                span={columnSpan}
                frames={frames}
                top={laneHeight}
                showPreview={props.showPreview}
                activeFrameId={props.activeFrameId}
                loop={frameDrags.drawnLoop ?? loop}
                grabRange={loop}
                frameOrderTargetId={frameOrderTargetId}
                dragSource={frameDrag?.active ? { from: frameDrag.from, to: frameDrag.to } : null}
                durationEditId={durationEditId}
                framePreview={props.framePreview}
                canvasSize={props.canvasSize}
                revision={props.compositeRevision}
                onHeadPointerDown={frameDrags.onHeadPointerDown}
                onHeadEnter={frameDrags.onHeadEnter}
                onHeadDoubleClick={(fi) => {
                  props.onSelectFrame(model.frameIds[fi]);
                  setDurationEditId(model.frameIds[fi]);
                }}
                onFrameMenu={openFrameMenu}
                onExpandTag={(tagId) => props.onToggleTagCollapsed(tagId, false)}
                onPreviewClick={(fi) => props.onSelectFrame(model.frameIds[fi])}
                onDurationDone={(frameId, entry) => {
                  setDurationEditId(null);
                  const ms = entry === null ? null : parseDurationEntry(entry);
                  if (ms !== null) props.onSetFrameDuration(frameId, ms);
                }}
              />
            </div>
          </div>
          <div className={styles.body} style={{ height: gridHeight }}>
            <div ref={namesRef} className={styles.names} style={{ width: nameWidth, height: gridHeight }}>
              {nameCells}
            </div>
            <div
              className={styles.cels}
              style={{ left: nameWidth, width: gridWidth, height: gridHeight }}
              onPointerDown={onCelsPointerDown}
              onPointerOver={(event) => {
                const target = celTarget(event);
                if (target) cels.onCelEnter(target.fi, target.row);
                const over = target ?? groupCelTarget(event);
                if (over && rowDrag !== null) layerDrag.enterRow(over.row);
              }}
              onContextMenu={(event) => {
                const target = celTarget(event);
                if (target) openCelMenu(event, target.layerId, target.fi);
              }}
            >
              {celColumns}
              {curves}
              {dropLineX !== null && <span className={styles.dropLine} style={{ left: dropLineX - 1 }} data-frame-drop-line="" />}
            </div>
          </div>
        </div>
      </div>
      );
  return (
    <section className={styles.panel} data-timeline="" onPointerDownCapture={props.onSurfacePointerDown}>
      <TimelineBar
        frames={frames}
        activeFrameId={props.activeFrameId}
        loop={loop}
        playing={props.playing}
        fps={props.fps}
        onion={props.onion}
        hasPaletteCycle={props.hasPaletteCycle}
        cyclePreview={props.cyclePreview}
        tags={tags}
        collapsedTagIds={collapsedTagIds}
        collapsed={props.collapsed}
        celRange={rangeChip}
        onSelectFrame={props.onSelectFrame}
        onTogglePlay={props.onTogglePlay}
        onOpenAnimPreview={props.onOpenAnimPreview}
        onFps={props.onFps}
        onToggleOnion={props.onToggleOnion}
        onToggleCyclePreview={props.onToggleCyclePreview}
        onChooseTag={chooseTag}
        onLinkRange={() => {
          if (celRange) props.onLinkCels([celRange.layerIds[0]], rangeFrameIds);
          setCelRange(null);
        }}
        onUnlinkRange={() => {
          if (celRange) props.onUnlinkCels([celRange.layerIds[0]], rangeFrameIds);
          setCelRange(null);
        }}
        onClearCelRange={() => setCelRange(null)}
        onTagLoop={tagTheLoop}
        onClearLoopRange={props.onClearLoopRange}
        onDuplicateFrame={() => props.onDuplicateFrame()}
        onAddFrame={props.onAddFrame}
        onToggleCollapsed={props.onToggleCollapsed}
      />
      <div className={styles.gridShelf} data-folded={props.collapsed ? '' : undefined} inert={props.collapsed}>
        <KeptWhileHidden hidden={props.collapsed}>{grid}</KeptWhileHidden>
      </div>
    </section>
  );
}
