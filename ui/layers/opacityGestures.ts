/** Horizontal travel below which a press on the opacity badge is a click, not a drag. */
export const opacityDragThreshold = 3;

/** The opacity a badge drag sets: one percent per pixel of travel from the press, in whole percents. */
export function draggedOpacity(startValue: number, travel: number): number {
  return Math.round(startValue * 100 + travel) / 100;
}

/** Where the opacity popup opens for a release at (x, y): beside the point, kept inside the window. */
export function opacityPopupPlacement(x: number, y: number, view: { width: number; height: number }): { left: number; top: number } {
  return {
    left: Math.min(x, view.width - 168 - 8),
    top: y + 140 > view.height ? y - 146 : y + 6,
  };
}
