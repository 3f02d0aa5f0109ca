export type PlayDirection = 'forward' | 'reverse' | 'pingpong';

export const playDirections: readonly PlayDirection[] = ['forward', 'reverse', 'pingpong'];

/** A named frame range of the timeline. */
export interface FrameTag {
  /** Prefix "tag". */
  id: string;
  /** Trimmed, non-empty, unique among tags. */
  name: string;
  /** The two end frames, in either order; equal ends make a one-frame tag. */
  fromFrameId: string;
  toFrameId: string;
  direction: PlayDirection;
  color: string;
}

/** The colours new tags take in turn, by the number of existing tags modulo 6. */
export const tagColors: readonly string[] = ['#6E7074', '#8C7A5B', '#5B7A6E', '#7A5B6E', '#9C7F45', '#4E5A66'];
