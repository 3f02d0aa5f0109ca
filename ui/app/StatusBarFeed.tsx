import { useSyncExternalStore } from 'react';
import type { EditorApi } from '../editor/editorApi';
import { selectionBounds } from '../editor/selectionMask';
import { useUiText } from '../editor/uiLanguage';
import type { PointerStatus } from './pointerStatus';
import { StatusBar } from './StatusBar';
import { activeLayerWarning, colorUnderPixel, layerOrderReading } from './statusReadings';
import type { Notice } from './useNotices';

export interface StatusBarFeedProps {
  editor: EditorApi;
  pointerStatus: PointerStatus;
  pixelSize: number;
  notice: Notice | null;
  hint: string | null;
}

/**
 * The status bar fed from the editor and the pointer. It alone listens to the pointer, so moving
 * over the canvas re-renders it and nothing else. Without a notice it warns when the active layer
 * cannot be drawn on. The selection's size is the dragged one while a drag lasts, else the live
 * selection's.
 */
export function StatusBarFeed({ editor, pointerStatus, pixelSize, notice, hint }: StatusBarFeedProps) {
  const texts = useUiText();
  const { hover, selectionDrag } = useSyncExternalStore(pointerStatus.subscribe, pointerStatus.getSnapshot);
  const { width, height } = editor.canvasSize;
  // While a transform (a tween pose among them) is open the session's hint speaks, not the cel's lock.
  const warning =
    notice || editor.transformKind !== null
      ? null
      : activeLayerWarning(editor.editor.doc, editor.tweens, editor.activeLayerId, editor.activeFrameId, texts);
  const selection = editor.selection;
  const selectionBox = selectionDrag === null && selection ? selectionBounds(selection) : null;
  return (
    <StatusBar
      tool={editor.currentTool}
      cursor={hover}
      canvasSize={editor.canvasSize}
      currentColor={editor.currentColor}
      zoomPercent={pixelSize * 100}
      cursorColor={colorUnderPixel(editor.compositePixels, width, height, editor.palette, hover)}
      selectionSize={selectionDrag ?? (selectionBox && { w: selectionBox.w, h: selectionBox.h })}
      tile={editor.editor.doc.tile ?? null}
      layerOrder={layerOrderReading(editor.layerOrderRule, texts)}
      notice={notice?.text ?? warning}
      noticeKind={notice?.kind ?? 'info'}
      noticeSeq={notice?.seq ?? 0}
      hint={hint}
    />
  );
}
