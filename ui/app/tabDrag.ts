/** How far down a tab must be dragged before it comes loose from the strip. */
export const detachDistance = 18;

/** A press on a tab being followed. */
export interface TabDrag {
  id: string;
  pointerId: number;
  startY: number;
  /** Dragged far enough down (or up) to come loose; stays so until release. */
  loose: boolean;
}

export function startTabDrag(id: string, pointerId: number, y: number): TabDrag {
  return { id, pointerId, startY: y, loose: false };
}

/** The drag after the pointer moved to `y`; only vertical movement counts. */
export function moveTabDrag(drag: TabDrag, y: number): TabDrag {
  return drag.loose || Math.abs(y - drag.startY) < detachDistance ? drag : { ...drag, loose: true };
}

/** What letting go does: a loose tab is detached, any other is selected. */
export function releaseTabDrag(drag: TabDrag): 'select' | 'detach' {
  return drag.loose ? 'detach' : 'select';
}
