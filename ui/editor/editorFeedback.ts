import type { RefusalKind } from './editRefusals';

/** Refusals of pointer-driven edits and feedback of moves and warps, which the root shows as notices. */
export type MoveFeedbackKind =
  | RefusalKind
  | 'drawOnHidden'
  | 'isoNoRamp'
  | 'lockedSkipped'
  | 'nothingToMove'
  | 'warpLockedSkipped'
  | 'nothingToWarp';

/** What a stroke's ink reports when it ends. */
export type InkNoticeKind = 'blendPaletteFull' | 'clampedLight' | 'clampedDark' | 'outside' | 'shifted';

/** Receives a move feedback kind, with the layer's name where one layer was targeted. */
export type MoveFeedback = (kind: MoveFeedbackKind, layerName?: string) => void;
