/**
 * The timeline's column of a frame when tags are folded: a run of consecutive collapsed frames
 * takes one column, every other frame one of its own, and each gap frame up to the frame that is
 * not collapsed adds a column more.
 */
export function timelineColumnOfFrame(
  frameIndex: number,
  isCollapsed: (index: number) => boolean,
  gapFrames: readonly number[],
): number {
  let columns = 0;
  for (let index = 0; index <= frameIndex; index++) {
    const continuesRun = index > 0 && isCollapsed(index) && isCollapsed(index - 1);
    if (!continuesRun) columns++;
  }
  for (const gap of gapFrames) if (gap <= frameIndex && !isCollapsed(gap)) columns++;
  return columns - 1;
}

/** The scroll position that brings a column fully into view, or null when it already is. */
export function scrollToRevealColumn(
  column: number,
  scrollLeft: number,
  viewWidth: number,
  headerWidth: number,
  cellWidth: number,
): number | null {
  const left = column * cellWidth;
  if (scrollLeft > left) return left;
  const right = headerWidth + (column + 1) * cellWidth - viewWidth;
  if (right > scrollLeft) return Math.max(0, right);
  return null;
}

/**
 * How the view moves to bring a column in: instantly while playing, and when the new place lies
 * more than a view's width away (frames added or chosen far off), so that it arrives there at
 * once; smoothly for a step within reach.
 */
export function revealScrollBehavior(scrollLeft: number, target: number, viewWidth: number, playing: boolean): 'instant' | 'smooth' {
  return playing || Math.abs(target - scrollLeft) > viewWidth ? 'instant' : 'smooth';
}

/**
 * The auto-scroll step while a drag nears an edge of [start, end]: faster the nearer the edge,
 * at least 1 inside the zone, negative towards the start, 0 outside both zones.
 */
export function edgeScrollSpeed(pos: number, start: number, end: number, maxSpeed: number, zone = 32): number {
  const speed = (distance: number) =>
    Math.max(1, Math.min(maxSpeed, Math.round((maxSpeed * (zone - distance)) / zone)));
  const toStart = pos - start;
  const toEnd = end - pos;
  if (toStart < zone && toStart <= toEnd) return -speed(toStart);
  if (toEnd < zone) return speed(toEnd);
  return 0;
}
