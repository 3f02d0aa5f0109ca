import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import type { FeedbackNotice } from './feedbackNotices';
import { clearCelsNotice, timelineCopyNotice, timelinePasteNotice } from './timelineFeedbackNotices';

const english = uiTextCatalog.en;
const info = (text: string): FeedbackNotice => ({ text, kind: 'info', flash: false });

describe('timeline clipboard and clearing notices', () => {
  it.each([
    ['copied cels', timelineCopyNotice(english, 'cels', 3), info('Copied 3 cels')],
    ['copied layers', timelineCopyNotice(english, 'layers', 2), info('Copied 2 layers')],
    ['nothing copied', timelineCopyNotice(english, 'cels', 0), null],
    ['cels pasted with frames added', timelinePasteNotice(english, 'cels', { count: 3, framesAdded: 2 }), info('Pasted 3 cels (added 2 blank frames)')],
    ['layers pasted', timelinePasteNotice(english, 'layers', { count: 1, framesAdded: 0 }), info('Pasted 1 layers')],
    ['nothing of the kind to paste', timelinePasteNotice(english, 'layers', null), null],
    [
      'a refused paste',
      timelinePasteNotice(english, 'layers', { error: 'palette is full (255 opaque colors): remove a color first' }),
      { text: 'The palette is full (255 opaque colors) — remove a color first', kind: 'error', flash: false },
    ],
    [
      'a refused clear',
      clearCelsNotice(english, { error: 'layer is locked: Ink', changed: 4 }, ['Ink', 'Paint']),
      { text: 'Layer "Ink" is locked — click the padlock to unlock it', kind: 'error', flash: true },
    ],
    [
      'nothing cleared on a gone layer',
      clearCelsNotice(english, { error: null, changed: 0 }, [undefined]),
      { text: 'Nothing to clear — the selected cels are empty (layer “?”)', kind: 'error', flash: true },
    ],
    [
      'nothing cleared on several layers',
      clearCelsNotice(english, { error: null, changed: 0 }, ['a', 'b']),
      { text: 'Nothing to clear — the selected cels are empty (2 layers)', kind: 'error', flash: true },
    ],
    ['cels cleared', clearCelsNotice(english, { error: null, changed: 5 }, ['a']), null],
    ['no layers to clear', clearCelsNotice(english, { error: null, changed: 0 }, []), null],
  ] as const)('%s', (_case, notice, expected) => {
    expect(notice).toEqual(expected);
  });
});
