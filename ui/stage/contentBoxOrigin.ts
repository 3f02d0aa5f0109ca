import type { Point } from '../core/document/point';

/**
 * Where an element's content box starts on the screen: its bounding box moved in by its left and
 * top borders. Some engines count offsetX from the border edge, so positions on the stage are
 * always taken from client coordinates and this origin.
 */
export function contentBoxOrigin(element: Element): Point {
  const box = element.getBoundingClientRect();
  const style = getComputedStyle(element);
  return {
    x: box.left + (parseFloat(style.borderLeftWidth) || 0),
    y: box.top + (parseFloat(style.borderTopWidth) || 0),
  };
}
