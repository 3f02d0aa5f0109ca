/** The panel column's width while its edge is dragged: the window's width left of the pointer, 200..640. */
export function panelWidthAt(windowWidth: number, pointerX: number): number {
  return Math.min(640, Math.max(200, windowWidth - pointerX));
}

const statusBarHeight = 30;
export const smallestTimelineHeight = 110;

/** The timeline's height while its top edge is dragged: at least 110, leaving the stage 120 px. */
export function timelineHeightAt(windowHeight: number, pointerY: number, stageTop: number): number {
  const bottom = windowHeight - statusBarHeight;
  return Math.min(bottom - stageTop - 120, Math.max(smallestTimelineHeight, bottom - pointerY));
}
