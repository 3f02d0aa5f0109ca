import type { UiTextTable } from '../resources/uiTextCatalog';
import type { InkNoticeKind, MoveFeedbackKind } from './editorFeedback';

/** A status-bar notice, and whether the stage flashes the refusal (the whiff). */
export interface FeedbackNotice {
  text: string;
  kind: 'error' | 'info';
  flash: boolean;
}

/** Which end of the ramp a shade stroke ran into; the tool options bar flashes that side. */
export type ShadeSide = 'dark' | 'light';

/** What the end of a shade or blend stroke shows: a notice, and how the shade-direction flash changes. */
export interface InkFeedback {
  notice: { text: string; kind: 'error' | 'info' } | null;
  /** A side flashes that end of the shade option; "clear" ends a flash; null leaves it. */
  shadeFlash: ShadeSide | 'clear' | null;
}

/**
 * The notice of a refusal or a move's feedback. Refused edits are errors and
 * flash the stage; a skipped lock and a flat iso solid only inform.
 */
export function moveFeedbackNotice(texts: UiTextTable, kind: MoveFeedbackKind, layerName?: string): FeedbackNotice {
  const error = (text: string): FeedbackNotice => ({ text, kind: 'error', flash: true });
  const info = (text: string): FeedbackNotice => ({ text, kind: 'info', flash: false });
  switch (kind) {
    case 'drawOnHidden':
      return error(texts['notice.editHidden']);
    case 'drawOnLocked':
      return error(texts['notice.layerLocked']);
    case 'drawOnPlacement':
      return error(texts['notice.placementLocked']);
    case 'drawOnTween':
      return error(texts['notice.tweenLocked']);
    case 'nothingToMove':
      return error(texts['notice.nothingToMove'](layerName));
    case 'nothingToWarp':
      return error(texts['notice.nothingToWarp'](layerName));
    case 'isoNoRamp':
      return info(texts['notice.isoNoRamp']);
    case 'warpLockedSkipped':
      return info(texts['notice.warpLockedSkipped']);
    case 'lockedSkipped':
      return info(texts['notice.moveLockedSkipped']);
  }
}

/** The notice at the end of a shade or blend stroke. */
export function inkFeedback(texts: UiTextTable, kind: InkNoticeKind): InkFeedback {
  switch (kind) {
    case 'shifted':
      return { notice: null, shadeFlash: 'clear' };
    case 'blendPaletteFull':
      return { notice: { text: texts['notice.blendPaletteFull'], kind: 'info' }, shadeFlash: null };
    case 'outside':
      return { notice: { text: texts['notice.shadeOutside'], kind: 'error' }, shadeFlash: null };
    case 'clampedDark':
      return { notice: { text: texts['notice.shadeClampedDark'], kind: 'error' }, shadeFlash: 'dark' };
    case 'clampedLight':
      return { notice: { text: texts['notice.shadeClampedLight'], kind: 'error' }, shadeFlash: 'light' };
  }
}

/** The flash of the shade direction; a new nonce flashes again even on the same side. */
export interface ShadeFlash {
  side: ShadeSide;
  nonce: number;
}
