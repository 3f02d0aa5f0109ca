import type { HexColor } from '../core/document/color';
import type { EditorApi } from '../editor/editorApi';
import type { TextToolOptions } from '../panels/toolOptionsSource';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { CanvasStageProps } from '../stage/canvasStageProps';

export type StageEditingProps = Omit<
  CanvasStageProps,
  'pixels' | 'canvasSize' | 'currentTool' | 'scrollHostRef' | 'onHover' | 'pixelSize'
>;

/**
 * How the stage's pointer-driven edits and its menus reach the editor: each callback of the stage
 * wired to its editor action, with the root's own bits — the eyedropper's pick, which hands back
 * to the last colour tool, and the text tool's options, whose text the stage's text box edits.
 */
export function useStageEditing(
  editor: EditorApi,
  text: UiTextTable,
  showNotice: (message: string, kind?: 'info' | 'error') => void,
  textTool: { textOptions: TextToolOptions; changeTextOptions: (patch: Partial<TextToolOptions>) => void },
  pickColor: (hex: HexColor) => void,
): StageEditingProps {
  const { textOptions, changeTextOptions } = textTool;

  return {
    selectedSliceId: editor.selectedSliceId,
    lassoFillMode: editor.lassoFillMode,
    lassoSelectMode: editor.lassoSelectMode,
    moveArmed: editor.moveArmed,
    canPaste: editor.canPaste,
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
      if (color === null || color === 'transparent') return;
      pickColor(color);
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
    onCreateSlice: (rect) => editor.addSlice(rect),
    onUpdateSlice: (sliceId, patch) => editor.updateSlice(sliceId, patch),
    onSelectSlice: (sliceId) => editor.setSelectedSliceId(sliceId),
    onCopy: () => editor.copySelection(),
    onCut: () => editor.cutSelection(),
    onFillSelection: () => editor.fillSelection(),
    onDeleteSelection: () => editor.deleteSelection(),
    onTrimLayerToSelection: () => editor.trimLayerToSelection(),
    onCropToSelection: () => editor.cropToSelection(),
    onCreateSliceFromSelection: () => {
      const bounds = selectionBounds(editor.selection);
      if (bounds) editor.addSlice(bounds);
    },
    onPaste: () => editor.paste(),
    onInvertSelection: () => editor.invertSelection(),
    onTrimCanvas: () => editor.trimCanvas(),
    onCenterContent: () => editor.centerContent(),
  };
}

/** The smallest rectangle around the selected pixels, or null without a selection. */
function selectionBounds(selection: ReadonlySet<string> | null): { x: number; y: number; w: number; h: number } | null {
  if (!selection || selection.size === 0) return null;
  let left = Number.POSITIVE_INFINITY;
  let top = Number.POSITIVE_INFINITY;
  let right = Number.NEGATIVE_INFINITY;
  let bottom = Number.NEGATIVE_INFINITY;
  for (const key of selection) {
    const comma = key.indexOf(',');
    const x = Number(key.slice(0, comma));
    const y = Number(key.slice(comma + 1));
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  }
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
