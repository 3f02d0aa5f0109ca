/** How much of a floating window stays on the stage: enough of its title bar to take hold of it again. */
const keptWidth = 48;
const keptHeight = 24;

/**
 * A floating window's position kept on the stage: at least 48 px of its width inside on either side
 * and its title bar between the stage's top and 24 px above its bottom.
 */
export function clampFloatPosition(
  x: number,
  y: number,
  width: number,
  stageWidth: number,
  stageHeight: number,
): { x: number; y: number } {
  return {
    x: Math.min(Math.max(x, -(width - keptWidth)), stageWidth - keptWidth),
    y: Math.min(Math.max(y, 0), stageHeight - keptHeight),
  };
}
