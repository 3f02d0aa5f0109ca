import type { MouseEvent } from 'react';
import type { Rect } from '../core/document/rect';
import type { PlayDirection } from '../core/document/frameTag';
import type { Easing } from '../core/document/tweenSpan';
import type { SampledPicture } from '../core/raster/sampledFrame';
import type { SelectionMode } from '../core/document/selectionSet';
import type { CelDragSource, CelDropTarget } from '../editor/celActions';
import type { LayerDropAction } from '../layers/layerDrop';
import type { PartHandlers } from '../layers/partHandlers';
import type {
  CanvasSize,
  ClipRow,
  FrameRow,
  LayerRow,
  SnapshotImage,
  TagRow,
  TweenRow,
} from '../editor/editorSnapshot';

/** A rectangle of cels reported to the window: the layers of its rows and its frames. */
export interface CelRangeReport {
  layerIds: readonly string[];
  frameIds: readonly string[];
}

/** What a cel drag would do, for the status bar. */
export interface CelMoveReport {
  over: { layerId: string; frameIndex: number };
  replaced: number;
  replacedAt: number | null;
  copy: boolean;
  blocked: boolean;
}

/** What a frame drag would do, for the status bar. */
export interface FrameMoveReport {
  gap: number;
  count: number;
  copy: boolean;
  from: number;
  total: number;
}

/** The part actions the window offers the timeline, the layer list's own; absent where parts cannot be edited. */
export type TimelinePartHandlers = PartHandlers;

/** The playback state the window runs and the timeline shows. */
export interface TimelinePlayback {
  playing: boolean;
  fps: number;
  onion: boolean;
  loopStart: number | null;
  loopEnd: number | null;
  onTogglePlay(): void;
  onFps(fps: number): void;
  onToggleOnion(): void;
  onSetLoopRange(fromFrameId: string, toFrameId: string): void;
  onClearLoopRange(): void;
  onOpenAnimPreview?(): void;
}

/** Inputs of the timeline: the document as the editor shows it, the window's view state and the actions. */
export interface TimelinePanelProps extends TimelinePlayback {
  frames: readonly FrameRow[];
  layers: readonly LayerRow[];
  cels: ReadonlyMap<string, SnapshotImage | null>;
  layerCrops: ReadonlyMap<string, Rect | null>;
  canvasSize: CanvasSize;
  celLinks: ReadonlyMap<string, string>;
  tweens: readonly TweenRow[];
  clips: readonly ClipRow[];
  tags: readonly TagRow[];
  collapsedTagIds: readonly string[];
  frameRowIds: ReadonlyMap<string, readonly string[]> | null;
  frameOrderTargetId: string | null;
  activeLayerId: string;
  activeFrameId: string;
  selectedLayerIds: readonly string[];
  soloLayerId: string | null;
  /** Layer id → locked by itself or by a group around it. */
  lockedLayerIds: ReadonlySet<string>;
  showPreview: boolean;
  framePreview: (frameId: string, longest: number) => SampledPicture;
  /** Changes only when some frame may look otherwise: the frame previews ask for their composites again then. */
  compositeRevision: number;
  highlightClipId: string | null;
  collapsed: boolean;
  hasPaletteCycle: boolean;
  cyclePreview: boolean;
  partHandlers?: TimelinePartHandlers;

  onSurfacePointerDown(): void;
  onSelectFrame(frameId: string): void;
  onSelectLayer(layerId: string): void;
  setSelectedLayerIds(layerIds: readonly string[]): void;
  onSelectCel(layerId: string, frameId: string): void;
  onCelRangeChange(range: CelRangeReport | null): void;
  onCelMoveChange(report: CelMoveReport | null): void;
  onFrameMoveChange(report: FrameMoveReport | null): void;
  onLoadCelSelection(layerId: string, frameId: string, mode: SelectionMode): void;

  onSetFrameDuration(frameId: string, ms: number): void;
  onAddFrame(): void;
  onDuplicateFrame(frameId?: string): void;
  onDeleteFrame(frameId: string): void;
  onDeleteFrames(frameIds: readonly string[]): void;
  onNudgeFrame(frameId: string, step: -1 | 1): void;
  onMoveFrames(frameIds: readonly string[], gap: number): void;
  onCopyFrames(frameIds: readonly string[], gap: number): void;
  onBeginFrameOrder?(frameId: string): void;
  onClearFrameOrder(frameId: string): void;

  onDropCels(source: CelDragSource, target: CelDropTarget, copy: boolean): void;
  onLinkCels(layerIds: readonly string[], frameIds: readonly string[]): void;
  onUnlinkCels(layerIds: readonly string[], frameIds: readonly string[]): void;
  onCopyCels(layerId: string, frameIds: readonly string[]): void;
  onPasteCels(layerId: string, frameIndex: number): void;
  /** How many cel entries the in-app clipboard holds; 0 when it holds none. */
  clipboardCelCount(): number;
  onClearCels(layerIds: readonly string[], frameIds: readonly string[]): void;
  onFlipCels(layerIds: readonly string[], frameIds: readonly string[], axis: 'x' | 'y'): void;
  onKeyframeRange?(layerId: string, frameIds: readonly string[], kind: 'freeTransform' | 'mesh' | 'puppet'): void;
  onPathRange?(layerId: string, frameIds: readonly string[]): void;
  onWaveRange?(layerId: string, frameIds: readonly string[]): void;
  onOpenTweenSession?(spanId: string): void;
  onBakeTween?(spanId: string): void;
  onSetTweenEasing?(spanId: string, easing: Easing): void;

  onTagClick(tag: TagRow): void;
  onAddTagFromLoop(): string | null;
  onRenameTag(tagId: string, name: string): void;
  onSetTagDirection(tagId: string, direction: PlayDirection): void;
  onDeleteTag(tagId: string): void;
  onSetTagRange(tagId: string, fromFrameId: string, toFrameId: string): void;
  onRemoveFrameFromTag(tagId: string, frameId: string): void;
  onToggleTagCollapsed(tagId: string, collapsed: boolean): void;
  onToggleCyclePreview(): void;
  onTogglePreview(): void;
  onToggleCollapsed(): void;

  onRenameLayer(layerId: string, name: string): void;
  onToggleVisibility(layerId: string): void;
  onToggleSolo(layerId: string): void;
  onToggleLocked(layerId: string): void;
  onToggleAlphaLocked(layerId: string): void;
  onToggleClipped(layerId: string): void;
  onToggleLayerCollapsed(layerId: string): void;
  onAddLayer(): void;
  onAddGroup(): void;
  /** A layer dragged by its name to another place (while a frame's layer order is edited, within that order). */
  onMoveLayerTo?: LayerDropAction;
  /** A layer dragged by its name with Alt held: a copy lands there. */
  onCopyLayerTo?: LayerDropAction;
  /** The layer-selection rule of a row click; plain selection of the one layer when absent. */
  onLayerRowClick?(layerId: string, event: MouseEvent): void;
  /**
   * The layer menu of a name cell; `startRename` edits the name in place and `selectLayerCels`
   * makes the layer's cels over all frames the cel range.
   */
  onLayerMenu?(event: MouseEvent, layerId: string, timelineActions: { startRename(): void; selectLayerCels(): void }): void;
  onOpenLayerProperties?(layerId: string): void;
  onOutlineBadge?(layerId: string, anchor: DOMRect): void;
  /** The opacity badge's drag or popup; without it the badge only shows the value. */
  onSetLayerOpacity?(layerId: string, value: number): void;
}
