import type { CelDragSource, CelDropTarget } from '../editor/celActions';

export interface TimelineCommandInputs {
  frames: readonly { id: string }[];
  /** The loop range as first and last frame indices, or null. */
  loopIdx: { start: number; end: number } | null;
  addTag: (fromFrameId: string, toFrameId: string) => string | null;
  renameTag: (tagId: string, name: string) => string | null;
  setTagRange: (tagId: string, fromFrameId: string, toFrameId: string) => string | null;
  removeFrameFromTag: (tagId: string, frameId: string) => string | null;
  moveFrames: (frameIds: readonly string[], to: number) => string | null;
  dropCels: (source: CelDragSource, target: CelDropTarget, copy: boolean) => string | null;
  copyFramesTo: (frameIds: readonly string[], to: number) => string | null;
  copyLayerTo: (layerId: string, index: number, parentId: string | null, selectedIds?: readonly string[]) => string | null;
  showNotice: (message: string, kind?: 'info' | 'error') => void;
  showOpError: (message: string) => void;
}

/** The timeline's commands, each turning a refusal into a notice. */
export interface TimelineCommands {
  /** A tag over the loop range; none without a loop range. */
  handleAddTagFromLoop: () => string | null | undefined;
  handleRenameTag: (tagId: string, name: string) => void;
  handleSetTagRange: (tagId: string, fromFrameId: string, toFrameId: string) => void;
  handleRemoveFrameFromTag: (tagId: string, frameId: string) => void;
  handleMoveFrames: (frameIds: readonly string[], index: number) => void;
  handleDropCels: (source: CelDragSource, target: CelDropTarget, copy: boolean) => void;
  handleCopyFrames: (frameIds: readonly string[], index: number) => void;
  handleCopyLayerTo: (layerId: string, index: number, parentId: string | null, selectedIds?: readonly string[]) => void;
  /** Moves a frame one place back (negative direction) or forward. */
  handleNudgeFrame: (frameId: string, direction: number) => void;
}

/**
 * The commands the timeline calls, wrapped so that every refused edit shows its reason: tag
 * renames as a plain notice, the others as a translated operation error.
 */
export function timelineCommands(inputs: TimelineCommandInputs): TimelineCommands {
  const { frames, loopIdx, showNotice, showOpError } = inputs;
  const reportError = (error: string | null) => {
    if (error !== null) showOpError(error);
  };
  return {
    handleAddTagFromLoop: () => {
      if (!loopIdx) return undefined;
      const first = frames[loopIdx.start];
      const last = frames[loopIdx.end];
      return first && last ? inputs.addTag(first.id, last.id) : undefined;
    },
    handleRenameTag: (tagId, name) => {
      const error = inputs.renameTag(tagId, name);
      if (error !== null) showNotice(error);
    },
    handleSetTagRange: (tagId, from, to) => reportError(inputs.setTagRange(tagId, from, to)),
    handleRemoveFrameFromTag: (tagId, frameId) => reportError(inputs.removeFrameFromTag(tagId, frameId)),
    handleMoveFrames: (frameIds, index) => reportError(inputs.moveFrames(frameIds, index)),
    handleDropCels: (source, target, copy) => reportError(inputs.dropCels(source, target, copy)),
    handleCopyFrames: (frameIds, index) => reportError(inputs.copyFramesTo(frameIds, index)),
    handleCopyLayerTo: (layerId, index, parentId, selectedIds) =>
      reportError(inputs.copyLayerTo(layerId, index, parentId, selectedIds)),
    handleNudgeFrame: (frameId, direction) => {
      const at = frames.findIndex((frame) => frame.id === frameId);
      if (at < 0) return;
      // Moving forward inserts after the next frame, so its index is two places on.
      const target = direction < 0 ? at - 1 : at + 2;
      if (target < 0 || target > frames.length) return;
      reportError(inputs.moveFrames([frameId], target));
    },
  };
}
