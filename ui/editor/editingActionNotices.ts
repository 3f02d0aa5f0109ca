import { translateOpError } from '../io/translateOpError';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { FlipOutcome } from './drawingActions';
import type { FeedbackNotice } from './feedbackNotices';
import type { CopyResult, EraseResult, FillSelectionResult } from './pixelClipboardActions';

/*
 * What the editing actions of the menus, keys, stage and timeline tell the user when they change
 * nothing or are refused. Refusals are errors and flash the stage; reports of what a wide edit
 * did only inform. Null: the action did what was asked and needs no word.
 */

const refused = (text: string): FeedbackNotice => ({ text, kind: 'error', flash: true });
const info = (text: string): FeedbackNotice => ({ text, kind: 'info', flash: false });

/** Whose pixels an action worked on, for the notices that name the active layer. */
export type LayerName = string | undefined;

const named = (layer: LayerName) => layer ?? '?';

/** Trimming the canvas or centring its content found nothing to go by. */
export function canvasContentNotice(texts: UiTextTable, changed: boolean): FeedbackNotice | null {
  return changed ? null : { text: texts['notice.canvasEmpty'], kind: 'info', flash: false };
}

/** A locked or hidden active layer refuses an edit of its selected pixels. */
function layerRefusal(texts: UiTextTable, result: string): FeedbackNotice | null {
  if (result === 'locked') return refused(texts['notice.layerLocked']);
  if (result === 'hidden') return refused(texts['notice.editHidden']);
  return null;
}

export function trimLayerNotice(texts: UiTextTable, result: 'ok' | 'noop' | 'locked' | 'hidden'): FeedbackNotice | null {
  return layerRefusal(texts, result);
}

/** Deleting or cutting the selected pixels. */
export function eraseNotice(texts: UiTextTable, result: EraseResult, layer: LayerName): FeedbackNotice | null {
  if (result === 'ok' || result === 'none') return null;
  return layerRefusal(texts, result) ?? refused(texts['notice.eraseNothing'](named(layer)));
}

export function fillSelectionNotice(texts: UiTextTable, result: FillSelectionResult, layer: LayerName): FeedbackNotice | null {
  if (result === 'ok') return null;
  if (result === 'paletteFull') return refused(texts['notice.fillPaletteFull']);
  return layerRefusal(texts, result) ?? refused(texts['notice.fillNothing'](named(layer)));
}

export function copyNotice(texts: UiTextTable, result: CopyResult, layer: LayerName): FeedbackNotice | null {
  return result === 'noop' ? refused(texts['notice.copyNothing'](named(layer))) : null;
}

/** How wide a flip reached: the chosen cels or selection, every frame of a layer, or the whole document. */
export type FlipScope =
  | { kind: 'cels' }
  | { kind: 'layerFrames'; layer: LayerName; frames: number }
  | { kind: 'document'; layers: number; frames: number };

export function flipNotice(texts: UiTextTable, outcome: FlipOutcome, axis: 'x' | 'y', scope: FlipScope): FeedbackNotice | null {
  if (outcome.error !== null) return { text: translateOpError(outcome.error, texts), kind: 'error', flash: false };
  if (outcome.changed === 0) return refused(texts['notice.flipNothing']);
  if (scope.kind === 'layerFrames') return info(texts['notice.flipLayerFrames'](axis, named(scope.layer), scope.frames));
  if (scope.kind === 'document') return info(texts['notice.flipDocument'](axis, scope.layers, scope.frames));
  return null;
}
