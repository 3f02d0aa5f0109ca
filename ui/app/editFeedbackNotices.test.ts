import { describe, expect, it } from 'vitest';
import type { InkNoticeKind, MoveFeedbackKind } from '../editor/editorFeedback';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { inkFeedback, moveFeedbackNotice, type FeedbackNotice, type InkFeedback } from './editFeedbackNotices';

const en = uiTextCatalog.en;

describe('moveFeedbackNotice', () => {
  it.each<[MoveFeedbackKind, string | undefined, FeedbackNotice]>([
    ['drawOnHidden', undefined, { text: 'Cannot edit a hidden layer — click the eye to show it', kind: 'error', flash: true }],
    ['drawOnLocked', undefined, { text: 'This layer is locked — click the padlock to unlock it', kind: 'error', flash: true }],
    ['drawOnPlacement', undefined, { text: en['notice.placementLocked'], kind: 'error', flash: true }],
    ['drawOnTween', undefined, { text: en['notice.tweenLocked'], kind: 'error', flash: true }],
    ['nothingToMove', 'Ink', { text: 'Move: no movable pixels here — the active layer is “Ink”', kind: 'error', flash: true }],
    ['nothingToMove', undefined, { text: 'Move: no movable pixels in the selection on the active layer', kind: 'error', flash: true }],
    ['nothingToWarp', 'Ink', { text: en['notice.nothingToWarp']('Ink'), kind: 'error', flash: true }],
    ['isoNoRamp', undefined, { text: en['notice.isoNoRamp'], kind: 'info', flash: false }],
    ['warpLockedSkipped', undefined, { text: en['notice.warpLockedSkipped'], kind: 'info', flash: false }],
    ['lockedSkipped', undefined, { text: en['notice.moveLockedSkipped'], kind: 'info', flash: false }],
  ])('%s (%s)', (kind, name, expected) => {
    expect(moveFeedbackNotice(kind, name, en)).toEqual(expected);
  });

  it('speaks the interface language', () => {
    expect(moveFeedbackNotice('drawOnHidden', undefined, uiTextCatalog.ja).text).toBe(uiTextCatalog.ja['notice.editHidden']);
  });
});

describe('inkFeedback', () => {
  it.each<[InkNoticeKind, InkFeedback]>([
    ['shifted', { notice: null, shadeFlash: null }],
    ['blendPaletteFull', { notice: { text: en['notice.blendPaletteFull'], kind: 'info' }, shadeFlash: undefined }],
    ['outside', { notice: { text: en['notice.shadeOutside'], kind: 'error' }, shadeFlash: undefined }],
    ['clampedDark', { notice: { text: en['notice.shadeClampedDark'], kind: 'error' }, shadeFlash: 'dark' }],
    ['clampedLight', { notice: { text: en['notice.shadeClampedLight'], kind: 'error' }, shadeFlash: 'light' }],
  ])('%s', (kind, expected) => {
    expect(inkFeedback(kind, en)).toEqual(expected);
  });
});
