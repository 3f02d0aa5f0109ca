/** The dock's height at start and after its reset gesture. */
export const defaultDockHeight = 180;
/** The dock folded down to its chip strip. */
export const minDockHeight = 33;
/** What the panel stack above the dock keeps at least while the dock grows. */
const panelStackReserve = 168;
/** The status bar and margin under the dock's bottom edge. */
const belowDock = 30;

/** How far the dock can grow: all of the panel stack above it but its reserve. */
function dockCeiling(height: number, stackHeight: number): number {
  return height + Math.max(0, stackHeight - panelStackReserve);
}

/**
 * The dock's height while its top edge is dragged to `pointerY`: from there to the bottom of the
 * window, between the folded height and what the panel stack above can give.
 */
export function draggedDockHeight(startHeight: number, stackHeight: number, pointerY: number, windowHeight: number): number {
  const upper = Math.max(minDockHeight, dockCeiling(startHeight, stackHeight));
  const wanted = windowHeight - belowDock - pointerY;
  return Math.min(upper, Math.max(minDockHeight, wanted));
}

/** The dock grown towards `want` as far as the panel stack allows; never smaller than now. */
export function expandedDockHeight(height: number, want: number, stackHeight: number): number {
  return Math.max(height, Math.min(want, dockCeiling(height, stackHeight)));
}
