import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import {
  canvasContentNotice,
  copyNotice,
  eraseNotice,
  fillSelectionNotice,
  flipNotice,
  trimLayerNotice,
} from './editingActionNotices';

const english = uiTextCatalog.en;
const refused = (text: string) => ({ text, kind: 'error', flash: true });
const info = (text: string) => ({ text, kind: 'info', flash: false });
const cels = { kind: 'cels' } as const;

describe('the notices of editing actions that change nothing or are refused', () => {
  it.each([
    ['trim on an empty canvas', canvasContentNotice(english, false), info('The canvas has no content')],
    ['trim that cut something', canvasContentNotice(english, true), null],
    ['trim layer on a locked layer', trimLayerNotice(english, 'locked'), refused('This layer is locked — click the padlock to unlock it')],
    ['trim layer that changed nothing', trimLayerNotice(english, 'noop'), null],
    ['delete on a hidden layer', eraseNotice(english, 'hidden', 'Ink'), refused('Cannot edit a hidden layer — click the eye to show it')],
    ['delete of transparent pixels', eraseNotice(english, 'noop', 'Ink'), refused('Nothing to erase in the selection — the active layer is “Ink”')],
    ['delete without a selection', eraseNotice(english, 'none', 'Ink'), null],
    ['fill into a full palette', fillSelectionNotice(english, 'paletteFull', 'Ink'), refused('Could not fill — the palette has no free slots')],
    ['fill that changed nothing', fillSelectionNotice(english, 'noop', undefined), refused('Fill changed nothing — the active layer is “?” (same color, or alpha lock)')],
    ['copy of transparent pixels', copyNotice(english, 'noop', 'Ink'), refused('Nothing to copy in the selection — the active layer is “Ink”')],
    ['copy with nothing to copy from', copyNotice(english, 'none', 'Ink'), null],
    ['flip of empty cels', flipNotice(english, { error: null, changed: 0 }, 'x', cels), refused('Nothing to flip — the target cels are empty, the selection holds no pixels, or the layer is alpha-locked')],
    ['flip of a selection', flipNotice(english, { error: null, changed: 1 }, 'x', cels), null],
    [
      'flip of a layer over every frame',
      flipNotice(english, { error: null, changed: 3 }, 'y', { kind: 'layerFrames', layer: 'Ink', frames: 3 }),
      info('Flipped all 3 frames of layer “Ink” vertically'),
    ],
    [
      'flip of the whole document',
      flipNotice(english, { error: null, changed: 6 }, 'x', { kind: 'document', layers: 2, frames: 3 }),
      info('Flipped the entire document horizontally — 2 layers × 3 frames (hidden layers included)'),
    ],
    ['a refused flip', flipNotice(english, { error: 'layer is locked: Ink', changed: 0 }, 'x', cels), { text: 'Layer "Ink" is locked — click the padlock to unlock it', kind: 'error', flash: false }],
  ])('%s', (_case, notice, expected) => {
    expect(notice).toEqual(expected);
  });
});
