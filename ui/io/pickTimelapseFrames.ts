/** Nearest whole number, halves up. */
const nearest = (value: number) => Math.floor(value + 0.5);

/**
 * Which snapshots a time-lapse shows, in order: every one when no length is asked for or when
 * there are no more than the length holds; otherwise that many spread evenly from the first to the
 * last. The last is then repeated so that the finished picture stays on screen for a second.
 */
export function pickTimelapseFrames(count: number, targetSeconds: number | null, fps: number): number[] {
  if (count <= 0) return [];
  const wanted = targetSeconds === null ? count : Math.max(1, nearest(targetSeconds * fps));
  let picked: number[];
  if (count <= wanted) picked = Array.from({ length: count }, (_, index) => index);
  else if (wanted === 1) picked = [count - 1];
  else picked = Array.from({ length: wanted }, (_, k) => nearest((k * (count - 1)) / (wanted - 1)));
  const hold = Math.max(0, nearest(fps) - 1);
  for (let repeat = 0; repeat < hold; repeat++) picked.push(count - 1);
  return picked;
}
