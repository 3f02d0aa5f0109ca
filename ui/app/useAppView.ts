import { useCallback, useRef, useState, type RefObject } from 'react';
import { defaultAppView, type AppView, type LoopRange, type ScrollPosition } from '../editor/appView';

/** The parts of a tab's view the window keeps as state (the scroll position lives in the stage's scroll area). */
export type AppViewState = Omit<AppView, 'scroll'>;

/** A scroll position the stage applies at its next layout pass; null asks it to centre the canvas. */
export interface ScrollRequest {
  position: ScrollPosition | null;
}

export interface AppViewControl {
  view: AppViewState;
  playing: boolean;
  setPlaying: (playing: boolean) => void;
  setPixelSize: (pixelSize: number) => void;
  setLoopRange: (loopRange: LoopRange | null) => void;
  setFps: (fps: number) => void;
  setCollapsedTagIds: (ids: readonly string[]) => void;
  /** The stage's scroll area, once the stage has one. */
  scrollHostRef: RefObject<HTMLElement | null>;
  /** Where the stage should scroll to next, or null when nothing is asked. */
  scrollRequest: RefObject<ScrollRequest | null>;
  captureAppView: () => AppView;
  restoreAppView: (view: AppView | null) => void;
}

/**
 * The window's share of the active tab's view: zoom, loop range, playback rate and folded tags,
 * with playback itself. Capturing reads the latest values even before they have been rendered, so
 * a tab switched right after a change keeps it.
 */
export function useAppView(): AppViewControl {
  const [view, setView] = useState<AppViewState>(defaultAppView);
  const [playing, setPlaying] = useState(false);
  const latest = useRef<AppViewState>(defaultAppView);
  const scrollHostRef = useRef<HTMLElement | null>(null);
  // A new window starts with its canvas centred.
  const scrollRequest = useRef<ScrollRequest | null>({ position: null });

  const update = useCallback((patch: Partial<AppViewState>) => {
    latest.current = { ...latest.current, ...patch };
    setView(latest.current);
  }, []);

  const setPixelSize = useCallback((pixelSize: number) => update({ pixelSize }), [update]);
  const setLoopRange = useCallback((loopRange: LoopRange | null) => update({ loopRange }), [update]);
  const setFps = useCallback((fps: number) => update({ fps }), [update]);
  const setCollapsedTagIds = useCallback((collapsedTagIds: readonly string[]) => update({ collapsedTagIds }), [update]);

  const captureAppView = useCallback((): AppView => {
    const host = scrollHostRef.current;
    return { ...latest.current, scroll: host ? { left: host.scrollLeft, top: host.scrollTop } : null };
  }, []);

  const restoreAppView = useCallback(
    (restored: AppView | null) => {
      setPlaying(false);
      update({
        pixelSize: restored?.pixelSize ?? defaultAppView.pixelSize,
        loopRange: restored?.loopRange ?? null,
        fps: restored?.fps ?? defaultAppView.fps,
        collapsedTagIds: restored?.collapsedTagIds ?? [],
      });
      scrollRequest.current = { position: restored?.scroll ?? null };
    },
    [update],
  );

  return {
    view,
    playing,
    setPlaying,
    setPixelSize,
    setLoopRange,
    setFps,
    setCollapsedTagIds,
    scrollHostRef,
    scrollRequest,
    captureAppView,
    restoreAppView,
  };
}
