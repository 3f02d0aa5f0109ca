import { useCallback, useEffect, useRef } from 'react';
import type { LoopRange } from '../editor/appView';
import type { EditorApi } from '../editor/editorApi';
import { loopDirection, loopFrameRange } from '../editor/playbackLoop';
import { nextFrameDue, playbackDelay, stepFrameIndex, stepPlayback, type FrameStep, type PingpongDirection } from '../editor/playbackSteps';
import type { AppViewControl } from './useAppView';

/** Playback of the active tab's timeline, for the keyboard, the menus and the timeline's transport bar. */
export interface Playback {
  playing: boolean;
  /** Starts or stops playback; a single frame never plays. */
  toggle: () => void;
  stop: () => void;
  fps: number;
  /** A new rate retimes the document's frames from the old rate's duration to the new one's. */
  setFps: (fps: number) => void;
  /** The duration a frame added from the timeline gets at the current rate. */
  newFrameDurationMs: number;
  loopRange: LoopRange | null;
  setLoopRange: (range: LoopRange | null) => void;
  /** The frame keys: first, last, next or previous, within the loop or tag range when inside one. */
  stepFrame: (which: FrameStep) => void;
}

/**
 * Playback of the active frame. One timer runs while playing: it waits the shown frame's duration
 * (at least 20 ms), steps within the loop range in the direction of the tag that spans it, and
 * waits again, each wait counted from when the shown frame was due rather than from when it came,
 * so the time a step takes does not stretch every frame.
 */
export function usePlayback(editor: EditorApi, appView: AppViewControl): Playback {
  const { playing, setPlaying, setFps: storeFps, setLoopRange } = appView;
  const { fps, loopRange } = appView.view;
  const frameCount = editor.frames.length;
  const latest = useRef({ editor, loopRange });
  useEffect(() => {
    latest.current = { editor, loopRange };
  });

  useEffect(() => {
    if (!playing) return;
    let timer = 0;
    let pingpong: PingpongDirection = 1;
    const durationOf = (index: number) => latest.current.editor.frames[index]?.durationMs;
    const activeIndex = () => {
      const current = latest.current.editor;
      return current.frames.findIndex((frame) => frame.id === current.activeFrameId);
    };
    let due = performance.now() + playbackDelay(durationOf(activeIndex()));
    const tick = () => {
      const now = performance.now();
      const current = latest.current.editor;
      const frames = current.frames;
      const range = loopFrameRange(
        frames.map((frame) => frame.id),
        latest.current.loopRange,
      );
      const index = activeIndex();
      const step = stepPlayback(index, frames.length, range, loopDirection(current.tags, range), pingpong);
      pingpong = step.pingpongDir;
      const next = frames[step.next];
      if (next && step.next !== index) current.setActiveFrame(next.id);
      due = nextFrameDue(due, playbackDelay(durationOf(step.next)), now);
      timer = window.setTimeout(tick, Math.max(0, due - performance.now()));
    };
    timer = window.setTimeout(tick, Math.max(0, due - performance.now()));
    return () => window.clearTimeout(timer);
  }, [playing]);

  // Playback needs more than one frame: deleting down to one stops it.
  useEffect(() => {
    if (playing && frameCount <= 1) setPlaying(false);
  }, [playing, frameCount, setPlaying]);

  const toggle = useCallback(() => {
    if (!playing && latest.current.editor.frames.length <= 1) return;
    setPlaying(!playing);
  }, [playing, setPlaying]);

  const stop = useCallback(() => setPlaying(false), [setPlaying]);

  const setFps = useCallback(
    (next: number) => {
      latest.current.editor.retimeFrames(Math.round(1000 / fps), Math.round(1000 / next));
      storeFps(next);
    },
    [fps, storeFps],
  );

  const stepFrame = useCallback((which: FrameStep) => {
    const { editor: current, loopRange: loop } = latest.current;
    const ids = current.frames.map((frame) => frame.id);
    const index = Math.max(0, ids.indexOf(current.activeFrameId));
    const next = stepFrameIndex(index, ids.length, loopFrameRange(ids, loop), which);
    if (next !== index && ids[next] !== undefined) current.setActiveFrame(ids[next]);
  }, []);

  return {
    playing,
    toggle,
    stop,
    fps,
    setFps,
    newFrameDurationMs: Math.round(1000 / fps),
    loopRange,
    setLoopRange,
    stepFrame,
  };
}
