import { useMemo } from 'react';
import {
  canvasContentNotice,
  copyNotice,
  eraseNotice,
  fillSelectionNotice,
  flipNotice,
  trimLayerNotice,
  type FlipScope,
} from '../editor/editingActionNotices';
import type { EditorApi } from '../editor/editorApi';
import type { FeedbackNotice } from '../editor/feedbackNotices';
import { clearCelsNotice } from '../editor/timelineFeedbackNotices';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** A rectangle of cels chosen in the timeline: its layers and frames. */
export interface CelSpan {
  layerIds: readonly string[];
  frameIds: readonly string[];
}

/** The editing actions of the menus, the keys, the stage and the timeline, each telling the user when it changes nothing. */
export interface EditingActions {
  copy(): void;
  cut(): void;
  deleteSelection(): void;
  fillSelection(): void;
  fillSelectionBg(): void;
  trimCanvas(): void;
  centerContent(): void;
  trimLayerToSelection(): void;
  /** Flips the timeline's chosen cels when there are some, else the selection or the active cel. */
  flip(axis: 'x' | 'y', cels: CelSpan | null): void;
  /** Flips every frame of the active layer. */
  flipLayerFrames(axis: 'x' | 'y'): void;
  /** Flips every frame of every layer that is not a group. */
  flipDocument(axis: 'x' | 'y'): void;
  clearCels(cels: CelSpan): void;
}

export interface EditingActionsInput {
  editor: EditorApi;
  text: UiTextTable;
  showNotice: (message: string, kind?: 'info' | 'error') => void;
  /** Flashes the stage: an edit was refused. */
  whiff: () => void;
}

/**
 * The editor's editing actions wrapped for the window: a result that changed nothing or was
 * refused becomes a notice (naming the active layer where that helps), and a refusal flashes the
 * stage.
 */
export function useEditingActions({ editor, text, showNotice, whiff }: EditingActionsInput): EditingActions {
  return useMemo(() => {
    const tell = (notice: FeedbackNotice | null) => {
      if (!notice) return;
      showNotice(notice.text, notice.kind);
      if (notice.flash) whiff();
    };
    const activeLayerName = () => editor.layers.find((layer) => layer.id === editor.activeLayerId)?.name;
    const allFrames = () => editor.frames.map((frame) => frame.id);
    const flipOver = (axis: 'x' | 'y', cels: CelSpan | undefined, scope: FlipScope) =>
      tell(flipNotice(text, editor.flipPixels(axis, cels), axis, scope));
    return {
      copy: () => tell(copyNotice(text, editor.copySelection(), activeLayerName())),
      cut: () => tell(eraseNotice(text, editor.cutSelection(), activeLayerName())),
      deleteSelection: () => tell(eraseNotice(text, editor.deleteSelection(), activeLayerName())),
      fillSelection: () => tell(fillSelectionNotice(text, editor.fillSelection(), activeLayerName())),
      fillSelectionBg: () => tell(fillSelectionNotice(text, editor.fillSelectionBg(), activeLayerName())),
      trimCanvas: () => tell(canvasContentNotice(text, editor.trimCanvas())),
      centerContent: () => tell(canvasContentNotice(text, editor.centerContent())),
      trimLayerToSelection: () => tell(trimLayerNotice(text, editor.trimLayerToSelection())),
      flip: (axis, cels) => flipOver(axis, cels && cels.layerIds.length > 0 ? cels : undefined, { kind: 'cels' }),
      flipLayerFrames: (axis) => {
        const frameIds = allFrames();
        flipOver(axis, { layerIds: [editor.activeLayerId], frameIds }, { kind: 'layerFrames', layer: activeLayerName(), frames: frameIds.length });
      },
      flipDocument: (axis) => {
        const layerIds = editor.layers.filter((layer) => layer.kind !== 'group').map((layer) => layer.id);
        const frameIds = allFrames();
        flipOver(axis, { layerIds, frameIds }, { kind: 'document', layers: layerIds.length, frames: frameIds.length });
      },
      clearCels: ({ layerIds, frameIds }) => {
        const names = layerIds.map((id) => editor.layers.find((layer) => layer.id === id)?.name);
        if (layerIds.length > 0) tell(clearCelsNotice(text, editor.clearCels(layerIds, frameIds), names));
      },
    };
  }, [editor, text, showNotice, whiff]);
}
