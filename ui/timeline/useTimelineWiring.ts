import { useMemo, useState } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { LoopRange } from '../editor/appView';
import type { TagRow } from '../editor/editorSnapshot';
import { useSettings } from '../editor/settingsContext';
import { KeyedMemo } from '../editor/keyedMemo';
import { getTimelineClipboard } from '../editor/timelineClipboard';
import { clearCelsNotice, timelineCopyNotice, timelinePasteNotice } from '../editor/timelineFeedbackNotices';
import { flipNotice } from '../editor/editingActionNotices';
import type { FeedbackNotice } from '../editor/feedbackNotices';
import type { NoticeKind } from '../chrome/noticeKind';
import { useUiText } from '../editor/uiLanguage';
import { frameRowIdsOf, lockedLayerIdsOf } from './frameRowIds';
import { TimelineFold } from './timelineFold';
import type { CelMoveReport, CelRangeReport, FrameMoveReport, TimelinePanelProps, TimelinePlayback } from './timelinePanelProps';

/** How the window tells the user what happened. */
export interface TimelineFeedback {
  showNotice(text: string, kind?: NoticeKind): void;
  /** An operation's refusal, in the user's words, as an error notice. */
  showOpError(message: string): void;
  /** Flashes the stage: an edit was refused. */
  whiff(): void;
}


/** The timeline's props as the editor and the window give them; whether it is folded comes from its `TimelineFold`. */
export type TimelineWiredProps = Omit<TimelinePanelProps, 'collapsed' | 'onToggleCollapsed'>;

/** Where the drags and the cel range of the timeline are reported to the window. */
export interface TimelineReports {
  celRange: CelRangeReport | null;
  celMove: CelMoveReport | null;
  frameMove: FrameMoveReport | null;
}

export interface TimelineWiringInput {
  editor: EditorApi;
  feedback: TimelineFeedback;
  /** Playing, frame rate and onion skin from the window's playback. */
  playback: Pick<TimelinePlayback, 'playing' | 'fps' | 'onion' | 'onTogglePlay' | 'onFps' | 'onToggleOnion' | 'onOpenAnimPreview'>;
  loop: LoopRange | null;
  setLoop(loop: LoopRange | null): void;
  /** The tags folded in the active tab's view, which the window keeps with the tab. */
  collapsedTagIds: readonly string[];
  setCollapsedTagIds(ids: readonly string[]): void;
  /** The animation sessions the cel menu starts, run by the window's session flows. */
  sessions: Pick<
    TimelinePanelProps,
    'onKeyframeRange' | 'onPathRange' | 'onWaveRange' | 'onOpenTweenSession' | 'onBakeTween' | 'onSetTweenEasing'
  >;
  onSurfacePointerDown(): void;
}

/** The loop range as frame indices, lower first; null when either end frame is gone. */
export function loopIndices(frameIds: readonly string[], loop: LoopRange | null): { start: number; end: number } | null {
  if (!loop) return null;
  const a = frameIds.indexOf(loop.fromId);
  const b = frameIds.indexOf(loop.toId);
  if (a < 0 || b < 0) return null;
  return { start: Math.min(a, b), end: Math.max(a, b) };
}

/**
 * The timeline's inputs from the editor and the window: the document as the editor shows it, the
 * view state the window keeps for it (collapsed tags, folding, the reports of its drags) and every
 * callback wired to its editor action, with refusals shown as notices.
 */
export function useTimelineWiring(input: TimelineWiringInput): {
  props: TimelineWiredProps;
  fold: TimelineFold;
  reports: TimelineReports;
} {
  const { editor, feedback, playback, loop, setLoop, collapsedTagIds, setCollapsedTagIds, onSurfacePointerDown } = input;
  const text = useUiText();
  const { settings, setSetting } = useSettings();
  const [fold] = useState(() => new TimelineFold());
  const [reports, setReports] = useState<TimelineReports>({ celRange: null, celMove: null, frameMove: null });

  const { frames, layers, activeFrameId } = editor;
  const document = editor.editor.doc;
  const frameIds = useMemo(() => frames.map((frame) => frame.id), [frames]);
  // The document is changed in place; its layer rows are new whenever a layer changes, and its
  // revision moves with every edit (the layer orders of frames other than the active one among them).
  const [rowsMemo] = useState(() => new KeyedMemo<Map<string, string[]> | null>());
  const [locksMemo] = useState(() => new KeyedMemo<Set<string>>());
  const frameRowIds = rowsMemo.get([document, editor.editor.revision, layers, frames, activeFrameId], () => frameRowIdsOf(document, activeFrameId));
  const lockedLayerIds = locksMemo.get([document, layers], () => lockedLayerIdsOf(document));
  const loopRange = loopIndices(frameIds, loop);

  const notify = (notice: FeedbackNotice | null) => {
    if (!notice) return;
    feedback.showNotice(notice.text, notice.kind);
    if (notice.flash) feedback.whiff();
  };
  const refused = (error: string | null) => {
    if (error === null) return;
    feedback.showOpError(error);
    feedback.whiff();
  };
  const layerName = (layerId: string) => layers.find((layer) => layer.id === layerId)?.name;

  const props: TimelineWiredProps = {
    ...playback,
    loopStart: loopRange?.start ?? null,
    loopEnd: loopRange?.end ?? null,
    onSetLoopRange: (fromId, toId) => setLoop({ fromId, toId }),
    onClearLoopRange: () => setLoop(null),
    frames,
    layers,
    cels: editor.cels,
    layerCrops: editor.layerCrops,
    canvasSize: editor.canvasSize,
    celLinks: editor.celLinks,
    tweens: editor.tweens,
    clips: editor.clips,
    tags: editor.tags,
    collapsedTagIds,
    frameRowIds,
    frameOrderTargetId: null,
    activeLayerId: editor.activeLayerId,
    activeFrameId,
    selectedLayerIds: editor.selectedLayerIds,
    soloLayerId: editor.soloLayerId,
    lockedLayerIds,
    showPreview: settings['timeline.preview'],
    framePreview: editor.framePreview,
    compositeRevision: editor.compositeRevision,
    highlightClipId: null,
    hasPaletteCycle: editor.ramps.some((ramp) => ramp.cycle?.enabled === true),
    cyclePreview: editor.cyclePreview,
    ...input.sessions,

    onSurfacePointerDown,
    onSelectFrame: (frameId) => editor.setActiveFrame(frameId),
    onSelectLayer: (layerId) => editor.setActiveLayer(layerId),
    setSelectedLayerIds: (layerIds) => editor.setSelectedLayerIds(layerIds),
    onSelectCel: (layerId, frameId) => {
      editor.setActiveLayer(layerId);
      editor.setActiveFrame(frameId);
    },
    onCelRangeChange: (celRange) => setReports((current) => ({ ...current, celRange })),
    onCelMoveChange: (celMove) => setReports((current) => ({ ...current, celMove })),
    onFrameMoveChange: (frameMove) => setReports((current) => ({ ...current, frameMove })),
    onLoadCelSelection: (layerId, frameId, mode) => editor.selectCelOpaque(layerId, frameId, mode),

    onSetFrameDuration: (frameId, ms) => editor.setFrameDuration(frameId, ms),
    onAddFrame: () => editor.addFrame(Math.round(1000 / playback.fps)),
    onDuplicateFrame: (frameId) => editor.duplicateFrame(frameId),
    onDeleteFrame: (frameId) => editor.deleteFrame(frameId),
    onDeleteFrames: (ids) => editor.deleteFrames(ids),
    onNudgeFrame: (frameId, step) => {
      const index = frameIds.indexOf(frameId);
      const target = step < 0 ? index - 1 : index + 2;
      if (index < 0 || target < 0 || target > frameIds.length) return;
      refused(editor.moveFrames([frameId], target));
    },
    onMoveFrames: (ids, gap) => refused(editor.moveFrames(ids, gap)),
    onCopyFrames: (ids, gap) => refused(editor.copyFramesTo(ids, gap)),
    onClearFrameOrder: (frameId) => editor.setFrameLayerOrder(frameId, null),

    onDropCels: (source, target, copy) => refused(editor.dropCels(source, target, copy)),
    onLinkCels: (layerIds, ids) => editor.linkCels(layerIds, ids),
    onUnlinkCels: (layerIds, ids) => editor.unlinkCels(layerIds, ids),
    onCopyCels: (layerId, ids) => notify(timelineCopyNotice(text, 'cels', editor.copyCelsToClipboard(layerId, ids))),
    onPasteCels: (layerId, frameIndex) => notify(timelinePasteNotice(text, 'cels', editor.pasteCelsFromClipboard(layerId, frameIndex))),
    clipboardCelCount: () => {
      const clipboard = getTimelineClipboard();
      return clipboard?.kind === 'cels' ? clipboard.entries.length : 0;
    },
    onClearCels: (layerIds, ids) => {
      if (layerIds.length === 0) return;
      notify(clearCelsNotice(text, editor.clearCels(layerIds, ids), layerIds.map(layerName)));
    },
    onFlipCels: (layerIds, ids, axis) => notify(flipNotice(text, editor.flipPixels(axis, { layerIds, frameIds: ids }), axis, { kind: 'cels' })),

    onTagClick: (tag: TagRow) => {
      const from = frames[Math.min(tag.from, tag.to)];
      const to = frames[Math.max(tag.from, tag.to)];
      if (from && to) setLoop({ fromId: from.id, toId: to.id });
    },
    onAddTagFromLoop: () => (loopRange ? editor.addTag(frameIds[loopRange.start], frameIds[loopRange.end]) : null),
    onRenameTag: (tagId, name) => {
      const error = editor.renameTag(tagId, name);
      if (error !== null) feedback.showNotice(error);
    },
    onSetTagDirection: (tagId, direction) => editor.setTagDirection(tagId, direction),
    onDeleteTag: (tagId) => editor.deleteTag(tagId),
    onSetTagRange: (tagId, fromId, toId) => refused(editor.setTagRange(tagId, fromId, toId)),
    onRemoveFrameFromTag: (tagId, frameId) => refused(editor.removeFrameFromTag(tagId, frameId)),
    onToggleTagCollapsed: (tagId, fold) =>
      setCollapsedTagIds(
        fold ? (collapsedTagIds.includes(tagId) ? collapsedTagIds : [...collapsedTagIds, tagId]) : collapsedTagIds.filter((id) => id !== tagId),
      ),
    onToggleCyclePreview: () => editor.toggleCyclePreview(),
    onTogglePreview: () => setSetting('timeline.preview', !settings['timeline.preview']),

    onRenameLayer: (layerId, name) => editor.renameLayer(layerId, name),
    onToggleVisibility: (layerId) => editor.toggleLayerVisibility(layerId),
    onToggleSolo: (layerId) => editor.toggleSoloLayer(layerId),
    onToggleLocked: (layerId) => editor.toggleLayerLocked(layerId),
    onToggleAlphaLocked: (layerId) => editor.toggleLayerAlphaLocked(layerId),
    onToggleClipped: (layerId) => editor.toggleLayerClipped(layerId),
    onToggleLayerCollapsed: (layerId) => editor.toggleLayerCollapsed(layerId),
    onAddLayer: () => editor.addLayer(),
    onAddGroup: () => editor.addGroup(),
  };
  return { props, fold, reports };
}
