import type { InkNoticeKind, MoveFeedbackKind } from '../editor/editorFeedback';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { NoticeKind } from './StatusBar';

/** What a refused or partly done edit tells the user, and whether the stage flashes. */
export interface FeedbackNotice {
  text: string;
  kind: NoticeKind;
  flash: boolean;
}

/** The notice of a refusal or of feedback from a move or warp, with the active layer's name where one is given. */
export function moveFeedbackNotice(kind: MoveFeedbackKind, layerName: string | undefined, texts: UiTextTable): FeedbackNotice {
  const refused = (text: string): FeedbackNotice => ({ text, kind: 'error', flash: true });
  const told = (text: string): FeedbackNotice => ({ text, kind: 'info', flash: false });
  switch (kind) {
    case 'drawOnHidden':
      return refused(texts['notice.editHidden']);
    case 'drawOnLocked':
      return refused(texts['notice.layerLocked']);
    case 'drawOnPlacement':
      return refused(texts['notice.placementLocked']);
    case 'drawOnTween':
      return refused(texts['notice.tweenLocked']);
    case 'nothingToMove':
      return refused(texts['notice.nothingToMove'](layerName));
    case 'nothingToWarp':
      return refused(texts['notice.nothingToWarp'](layerName));
    case 'isoNoRamp':
      return told(texts['notice.isoNoRamp']);
    case 'warpLockedSkipped':
      return told(texts['notice.warpLockedSkipped']);
    default:
      return told(texts['notice.moveLockedSkipped']);
  }
}

/** Which end of the ramp a shade stroke ran into; the tool options bar flashes that side. */
export type ShadeSide = 'dark' | 'light';

/** What the end of a shade or mix stroke shows: a notice, and for a stroke stuck at a ramp's end the side to flash. */
export interface InkFeedback {
  notice: { text: string; kind: NoticeKind } | null;
  /** The side to flash, null to clear the flash, undefined to leave it as it is. */
  shadeFlash: ShadeSide | null | undefined;
}

export function inkFeedback(kind: InkNoticeKind, texts: UiTextTable): InkFeedback {
  switch (kind) {
    case 'shifted':
      return { notice: null, shadeFlash: null };
    case 'blendPaletteFull':
      return { notice: { text: texts['notice.blendPaletteFull'], kind: 'info' }, shadeFlash: undefined };
    case 'outside':
      return { notice: { text: texts['notice.shadeOutside'], kind: 'error' }, shadeFlash: undefined };
    case 'clampedDark':
      return { notice: { text: texts['notice.shadeClampedDark'], kind: 'error' }, shadeFlash: 'dark' };
    case 'clampedLight':
      return { notice: { text: texts['notice.shadeClampedLight'], kind: 'error' }, shadeFlash: 'light' };
  }
}
