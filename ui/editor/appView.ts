/** The timeline's loop range, by the ids of its two end frames. */
export interface LoopRange {
  fromId: string;
  toId: string;
}

/** A scroll position of the stage's scroll area. */
export interface ScrollPosition {
  left: number;
  top: number;
}

/**
 * The root's share of a tab's view, kept while the tab is in the background and given back when
 * it is shown again: the zoom, where the stage was scrolled, the loop range, the playback rate and
 * the tags folded in the timeline.
 */
export interface AppView {
  pixelSize: number;
  /** Null: centre the canvas. */
  scroll: ScrollPosition | null;
  loopRange: LoopRange | null;
  fps: number;
  collapsedTagIds: readonly string[];
}

/** What a tab shows when it has no view of its own (a new document). */
export const defaultAppView: AppView = {
  pixelSize: 16,
  scroll: null,
  loopRange: null,
  fps: 10,
  collapsedTagIds: [],
};
