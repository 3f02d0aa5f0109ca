import { translateOpError } from '../io/translateOpError';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { CelBatchResult } from './celBatch';
import type { FeedbackNotice } from './feedbackNotices';
import type { TimelinePasteResult } from './timelineClipboardActions';

/** What the timeline and layer clipboards carried: cels of one layer, or whole layers. */
export type TimelineClipboardKind = 'cels' | 'layers';

const info = (text: string): FeedbackNotice => ({ text, kind: 'info', flash: false });

/** The notice of a copy: how many cels or layers went into the clipboard; none when nothing did. */
export function timelineCopyNotice(texts: UiTextTable, kind: TimelineClipboardKind, count: number): FeedbackNotice | null {
  if (count <= 0) return null;
  return info(kind === 'cels' ? texts['notice.celsCopied'](count) : texts['notice.layersCopied'](count));
}

/** The notice of a paste: the refusal in the user's words, or what was pasted; none when the clipboard held nothing of the kind. */
export function timelinePasteNotice(
  texts: UiTextTable,
  kind: TimelineClipboardKind,
  result: TimelinePasteResult | null,
): FeedbackNotice | null {
  if (!result) return null;
  if ('error' in result) return { text: translateOpError(result.error, texts), kind: 'error', flash: false };
  const { count, framesAdded } = result;
  return info(
    kind === 'cels' ? texts['notice.celsPasted'](count, framesAdded) : texts['notice.layersPasted'](count, framesAdded),
  );
}

/**
 * The notice of clearing cels: the first refusal, else, when nothing was
 * cleared, that the cels were empty, naming the one layer ("?" when it is
 * gone) or counting the layers. Both are refused edits: the stage flashes.
 */
export function clearCelsNotice(
  texts: UiTextTable,
  result: CelBatchResult,
  layerNames: readonly (string | undefined)[],
): FeedbackNotice | null {
  const refused = (text: string): FeedbackNotice => ({ text, kind: 'error', flash: true });
  if (layerNames.length === 0) return null;
  if (result.error !== null) return refused(translateOpError(result.error, texts));
  if (result.changed > 0) return null;
  return refused(
    layerNames.length === 1
      ? texts['notice.clearCelsNothing'](layerNames[0] ?? '?')
      : texts['notice.clearCelsNothingLayers'](layerNames.length),
  );
}
