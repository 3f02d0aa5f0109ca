import type { HexColor } from '../core/document/color';
import type { EditorApi } from '../editor/editorApi';
import type { TextToolOptions } from '../panels/toolOptionsSource';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { CanvasStageProps } from '../stage/canvasStageProps';
import type { EditingActions } from './useEditingActions';

/** The stage's edits made here; its slices and brushes from the selection come with the window's exports. */
export type StageEditingProps = Omit<
  CanvasStageProps,
  | 'pixels'
  | 'canvasSize'
  | 'currentTool'
  | 'scrollHostRef'
  | 'onHover'
  | 'pixelSize'
  | 'onCreateSlice'
  | 'onCreateSliceFromSelection'
  | 'onNewBrushFromSelection'
>;

/** What the stage's edits need of the window besides the editor. */
export interface StageEditingInput {
  editor: EditorApi;
  text: UiTextTable;
  showNotice: (message: string, kind?: 'info' | 'error') => void;
  textTool: { textOptions: TextToolOptions; changeTextOptions: (patch: Partial<TextToolOptions>) => void };
  actions: EditingActions;
  /** An eyedropper's pick: the colour becomes the current one, and the last colour tool comes back unless a tool key borrowed the eyedropper. */
  pickColor: (hex: HexColor) => void;
  pasteImage: () => void;
  canPasteImage: boolean;
}

/**
 * How the stage's pointer-driven edits and its menus reach the editor: each callback of the stage
 * wired to its editor action, with the root's own bits — the eyedropper's pick, which hands back
 * to the last colour tool, the text tool's options, whose text the stage's text box edits, and the
 * notices of edits that change nothing.
 */
export function useStageEditing(input: StageEditingInput): StageEditingProps {
  const { editor, showNotice, text, textTool, actions, pickColor } = input;
  const { textOptions, changeTextOptions } = textTool;

  return {
    selectedSliceId: editor.selectedSliceId,
    lassoFillMode: editor.lassoFillMode,
    lassoSelectMode: editor.lassoSelectMode,
    moveArmed: editor.moveArmed,
    canPaste: editor.canPaste,
    canPasteImage: input.canPasteImage,
    textDraft: textOptions.text,
    onTextDraftChange: (draft) => changeTextOptions({ text: draft }),
    onTextStamp: (x, y) => {
      const { text: draft, font, scale, letterSpacing, lineHeight } = textOptions;
      editor.stampText(x, y, { text: draft, font, scale, letterSpacing, lineHeight: lineHeight ?? undefined });
    },
    onPixelDraw: (x, y, erase, alt) => editor.setPixel(x, y, erase, alt),
    onStrokeStart: (lineFromLast) => editor.startStroke(lineFromLast),
    onStrokeEnd: () => editor.endStroke(),
    onFill: (x, y) => editor.fill(x, y),
    onEyedrop: (x, y) => {
      const color = editor.getPixelColor(x, y);
      if (color !== null && color !== 'transparent') pickColor(color);
    },
    onDrawShape: (x0, y0, x1, y1, isoPattern) => editor.drawShape(x0, y0, x1, y1, isoPattern ?? undefined),
    onDrawPolygon: (points, filled) => editor.drawPolygon(points, filled),
    onDrawGradient: (x0, y0, x1, y1) => editor.drawGradient(x0, y0, x1, y1),
    onDrawIsoShape: (solid) => editor.drawIsoShape({ ...solid, chamfer: solid.chamfer ?? 0 }),
    onIsoRatioUnsupported: () => showNotice(text['notice.isoRatioUnsupported'], 'error'),
    onSelectionChange: (selection) => editor.setSelection(selection),
    onSelectSimilar: (x, y, mode) => editor.selectSimilarAt(x, y, mode),
    onWandPreview: (x, y, mode, tolerance) => editor.previewSimilar(x, y, mode, tolerance),
    onWandPreviewCommit: () => editor.commitSimilarPreview(),
    onWandPreviewCancel: () => editor.cancelSimilarPreview(),
    onClearSelection: () => editor.clearSelection(),
    onBeginMove: (x, y, pickLayer, allLayers) => editor.beginMove(x, y, pickLayer, allLayers),
    onBeginCopyDrag: () => editor.beginCopyDrag(),
    onArmMoveTarget: (x, y, pick) => editor.armMoveTarget(x, y, pick),
    onDisarmMoveTarget: () => editor.disarmMoveTarget(),
    onFloatingMove: (x, y) => editor.setFloatingPos(x, y),
    onCommitFloating: () => editor.commitFloating(),
    onCancelFloating: () => editor.cancelFloating(),
    onSymmetryCenterMove: (ax2, by2) => editor.moveSymmetryCenter(ax2, by2),
    onSymmetryCenterReset: () => editor.resetSymmetryCenter(),
    onUpdateSlice: (sliceId, patch) => editor.updateSlice(sliceId, patch),
    onSelectSlice: (sliceId) => editor.setSelectedSliceId(sliceId),
    onCopy: actions.copy,
    onCut: actions.cut,
    onLayerViaCopy: () => editor.layerFromSelection('copy'),
    onLayerViaCut: () => editor.layerFromSelection('cut'),
    onFillSelection: actions.fillSelection,
    onDeleteSelection: actions.deleteSelection,
    onTrimLayerToSelection: actions.trimLayerToSelection,
    onCropToSelection: () => editor.cropToSelection(),
    onPaste: () => editor.paste(),
    onPasteImage: input.pasteImage,
    onInvertSelection: () => editor.invertSelection(),
    onTrimCanvas: actions.trimCanvas,
    onCenterContent: actions.centerContent,
  };
}
