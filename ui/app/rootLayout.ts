import type { CSSProperties } from 'react';

/** The tool rail's width. */
export const railWidth = 52;
/** The panel column's width until the user drags it. */
export const defaultPanelWidth = 248;

export interface RootLayoutInput {
  focusMode: boolean;
  panelWidth: number;
  /** The application's own menu bar is in use, so the window draws none. */
  nativeMenu: boolean;
  /** The user is editing inside a part: the breadcrumb shows. */
  partEntered: boolean;
}

export interface TimelineSlotInput {
  /** The timeline height the user set, or null for automatic. */
  timelineHeight: number | null;
  timelineCollapsed: boolean;
  /** The setting `timeline.preview`. */
  timelinePreview: boolean;
}

/**
 * The window grid's columns and the sizes its regions read: the menu bar's height and the
 * breadcrumb's. Focus mode folds the rail and the panel column to nothing while they stay mounted.
 */
export function rootLayoutStyle(input: RootLayoutInput): CSSProperties {
  const style: Record<string, string> = {
    gridTemplateColumns: input.focusMode ? '0px 1fr 0px' : `${railWidth}px 1fr ${input.panelWidth}px`,
    '--menubar-h': input.nativeMenu ? '0px' : '32px',
  };
  if (input.partEntered) style['--crumbs-h'] = '30px';
  return style as CSSProperties;
}

/**
 * The timeline slot's height and its scroll area's limit, set on the slot itself: folding the
 * timeline restyles the slot alone, not the window grid.
 */
export function timelineSlotStyle(input: TimelineSlotInput): CSSProperties {
  const style: Record<string, string> = {};
  if (input.timelineHeight !== null && !input.timelineCollapsed) {
    style['--timeline-h'] = `${input.timelineHeight}px`;
    style['--timeline-scroll-max'] = 'none';
  } else if (input.timelineHeight === null && input.timelinePreview) {
    style['--timeline-scroll-max'] = '224px';
  }
  return style as CSSProperties;
}
