import { useState } from 'react';
import type { EditorApi } from '../editor/editorApi';
import { transformPanelTargetOf, type OpenFreeTransform } from './transformPanelTargetOf';

/**
 * Whether the panel column shows the palette or the properties of what is being transformed. A new
 * target shows its properties; "Palette" switches away from that target only, so the next target
 * shows its properties again.
 */
export function useRightPanel(editor: EditorApi, transform: OpenFreeTransform | null) {
  const [dismissedKey, setDismissedKey] = useState<unknown>(null);
  const found = transformPanelTargetOf({
    transform,
    floating: editor.floating,
    moveArmed: editor.moveArmed,
    moveFrameBounds: editor.moveArmed ? editor.moveFrameBounds : null,
  });
  const key = found?.key ?? null;
  return {
    transformTarget: found?.target ?? null,
    showingProperties: found !== null && key !== dismissedKey,
    showPalette: () => setDismissedKey(key),
    showProperties: () => setDismissedKey(null),
  };
}
