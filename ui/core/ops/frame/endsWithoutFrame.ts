import type { FrameRangeEnds } from '../../document/frameRange';

/**
 * A range's ends once one of its frames is gone: the end on that frame moves
 * one frame inward (the lower end to the next frame, the higher end to the
 * previous one); the other end and the stored orientation stay. `covered` is
 * the range's frames from its lower end, at least two of them.
 */
export function endsWithoutFrame(ends: FrameRangeEnds, covered: readonly string[], frameId: string): FrameRangeEnds {
  const inward = (end: string) =>
    end !== frameId ? end : end === covered[0] ? covered[1] : covered[covered.length - 2];
  return { fromFrameId: inward(ends.fromFrameId), toFrameId: inward(ends.toFrameId) };
}
