import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import type { InkNoticeKind, MoveFeedbackKind } from './editorFeedback';
import { inkFeedback, moveFeedbackNotice, type FeedbackNotice, type InkFeedback } from './feedbackNotices';

const english = uiTextCatalog.en;

describe('feedback notices', () => {
  it.each<[MoveFeedbackKind, string | undefined, FeedbackNotice]>([
    ['drawOnHidden', undefined, { text: 'Cannot edit a hidden layer — click the eye to show it', kind: 'error', flash: true }],
    ['drawOnLocked', undefined, { text: 'This layer is locked — click the padlock to unlock it', kind: 'error', flash: true }],
    [
      'drawOnPlacement',
      undefined,
      { text: 'Instances cannot be drawn on (double-click the row to draw inside the symbol)', kind: 'error', flash: true },
    ],
    [
      'drawOnTween',
      undefined,
      { text: 'Tween-derived frame — drawing is locked (right-click the cel → Bake to edit by hand)', kind: 'error', flash: true },
    ],
    ['nothingToMove', 'Ink', { text: 'Move: no movable pixels here — the active layer is “Ink”', kind: 'error', flash: true }],
    ['nothingToMove', undefined, { text: 'Move: no movable pixels in the selection on the active layer', kind: 'error', flash: true }],
    [
      'nothingToWarp',
      'Ink',
      { text: 'Transform: nothing to transform — the active layer is “Ink” (empty cel or selection)', kind: 'error', flash: true },
    ],
    [
      'lockedSkipped',
      undefined,
      { text: 'Move: locked pixels were skipped (unlock the layer, or bake the tween span)', kind: 'info', flash: false },
    ],
    [
      'warpLockedSkipped',
      undefined,
      { text: 'Transform: locked pixels were skipped (unlock the layer, or bake the tween span)', kind: 'info', flash: false },
    ],
    [
      'isoNoRamp',
      undefined,
      {
        text: 'The selected color is in no ramp, so only the edges were drawn — pick a color that belongs to a ramp for the 3 shaded faces',
        kind: 'info',
        flash: false,
      },
    ],
  ])('%s (%s)', (kind, layerName, notice) => {
    expect(moveFeedbackNotice(english, kind, layerName)).toEqual(notice);
  });

  it('speaks the interface language', () => {
    expect(moveFeedbackNotice(uiTextCatalog.ja, 'drawOnHidden').text).toBe(uiTextCatalog.ja['notice.editHidden']);
  });

  it.each<[InkNoticeKind, InkFeedback]>([
    ['shifted', { notice: null, shadeFlash: 'clear' }],
    [
      'blendPaletteFull',
      {
        notice: {
          text: 'Mix: the palette is full (256 colors), so no new blended colors could be added — those pixels were left unchanged',
          kind: 'info',
        },
        shadeFlash: null,
      },
    ],
    ['outside', { notice: { text: english['notice.shadeOutside'], kind: 'error' }, shadeFlash: null }],
    ['clampedDark', { notice: { text: english['notice.shadeClampedDark'], kind: 'error' }, shadeFlash: 'dark' }],
    ['clampedLight', { notice: { text: english['notice.shadeClampedLight'], kind: 'error' }, shadeFlash: 'light' }],
  ])('the end of a stroke that %s', (kind, feedback) => {
    expect(inkFeedback(english, kind)).toEqual(feedback);
  });
});
