import { useMemo } from 'react';
import { timelineCommands, type TimelineCommandInputs, type TimelineCommands } from './timelineCommands';

/** The timeline's command wrappers for the root, made again when their inputs change. */
export function useTimelineCommands(inputs: TimelineCommandInputs): TimelineCommands {
  const { frames, loopIdx, addTag, renameTag, setTagRange, removeFrameFromTag, moveFrames, dropCels, copyFramesTo, copyLayerTo, showNotice, showOpError } =
    inputs;
  return useMemo(
    () =>
      timelineCommands({
        frames,
        loopIdx,
        addTag,
        renameTag,
        setTagRange,
        removeFrameFromTag,
        moveFrames,
        dropCels,
        copyFramesTo,
        copyLayerTo,
        showNotice,
        showOpError,
      }),
    [frames, loopIdx, addTag, renameTag, setTagRange, removeFrameFromTag, moveFrames, dropCels, copyFramesTo, copyLayerTo, showNotice, showOpError],
  );
}
