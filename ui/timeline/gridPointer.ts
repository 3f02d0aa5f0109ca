import { frameColumnWidth, layerRowHeight } from './timelineGeometry';

/** The scroll area as the pointer rules read it: its inner box on screen and its scroll position. */
export interface ScrollAreaBox {
  innerLeft: number;
  innerTop: number;
  innerWidth: number;
  innerHeight: number;
  scrollLeft: number;
  scrollTop: number;
}

export function scrollAreaBox(area: HTMLElement): ScrollAreaBox {
  const box = area.getBoundingClientRect();
  return {
    innerLeft: box.left + area.clientLeft,
    innerTop: box.top + area.clientTop,
    innerWidth: area.clientWidth,
    innerHeight: area.clientHeight,
    scrollLeft: area.scrollLeft,
    scrollTop: area.scrollTop,
  };
}

/**
 * The display column under a pointer x, held to the part of the area right of the name column, so
 * a pointer past an edge picks the outermost visible column; null left of the columns.
 */
export function columnUnderPointer(x: number, box: ScrollAreaBox, nameWidth: number, columnCount: number): number | null {
  const clamped = Math.min(box.innerLeft + box.innerWidth - 1, Math.max(box.innerLeft + nameWidth, x));
  const column = Math.floor((clamped - (box.innerLeft - box.scrollLeft) - nameWidth) / frameColumnWidth);
  return column >= 0 && column < columnCount ? column : null;
}

/** The display row under a pointer y, held to the part of the area below the header; null off the rows. */
export function rowUnderPointer(y: number, box: ScrollAreaBox, headerHeight: number, rowCount: number): number | null {
  const clamped = Math.min(box.innerTop + box.innerHeight - 1, Math.max(box.innerTop + headerHeight, y));
  const row = Math.floor((clamped - (box.innerTop - box.scrollTop) - headerHeight) / layerRowHeight);
  return row >= 0 && row < rowCount ? row : null;
}

/** A grid x (from the first frame column's left edge) of a pointer x, for drop gaps. */
export function gridXOfPointer(x: number, box: ScrollAreaBox, nameWidth: number): number {
  return x - (box.innerLeft - box.scrollLeft) - nameWidth;
}
