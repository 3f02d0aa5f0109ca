import { columnUnderPointer, gridXOfPointer, rowUnderPointer, scrollAreaBox } from './gridPointer';
import type { TimelineModel } from './timelineModel';

/** Finds the frame, row and grid x under a pointer position in the timeline's scroll area. */
export interface GridLocator {
  /** The frame of the frame column under x; null over anything else. */
  frameAt(clientX: number): number | null;
  rowAt(clientY: number): number | null;
  gridX(clientX: number): number;
}

export function gridLocator(area: HTMLElement | null, model: TimelineModel, nameWidth: number, headerHeight: number): GridLocator {
  return {
    frameAt(clientX) {
      if (!area) return null;
      const index = columnUnderPointer(clientX, scrollAreaBox(area), nameWidth, model.columns.length);
      const column = index === null ? undefined : model.columns[index];
      return column?.kind === 'frame' ? column.fi : null;
    },
    rowAt(clientY) {
      return area ? rowUnderPointer(clientY, scrollAreaBox(area), headerHeight, model.rows.length) : null;
    },
    gridX(clientX) {
      return area ? gridXOfPointer(clientX, scrollAreaBox(area), nameWidth) : 0;
    },
  };
}
