import { useState } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { PlacementRow } from '../editor/editorSnapshot';
import { transformPanelTargetOf, type OpenFreeTransform } from './transformPanelTargetOf';

/** The active instance layer whose placement the panel column edits. */
export interface PlacementTarget {
  layerId: string;
  placement: PlacementRow;
}

/**
 * Whether the panel column shows the palette or the properties of what is being transformed or, with
 * nothing being transformed, of the active instance layer's placement. A new target shows its
 * properties; "Palette" switches away from that target only, so the next target shows its properties
 * again.
 */
export function useRightPanel(editor: EditorApi, transform: OpenFreeTransform | null) {
  const [dismissedKey, setDismissedKey] = useState<unknown>(null);
  const found = transformPanelTargetOf({
    transform,
    floating: editor.floating,
    moveArmed: editor.moveArmed,
    moveFrameBounds: editor.moveArmed ? editor.moveFrameBounds : null,
  });
  const activeLayer = found ? undefined : editor.layers.find((layer) => layer.id === editor.activeLayerId);
  const placementTarget: PlacementTarget | null =
    activeLayer?.kind === 'clip' && activeLayer.placement ? { layerId: activeLayer.id, placement: activeLayer.placement } : null;
  const key = found?.key ?? (placementTarget ? `placement:${placementTarget.layerId}` : null);
  return {
    transformTarget: found?.target ?? null,
    placementTarget,
    showingProperties: key !== null && key !== dismissedKey,
    showPalette: () => setDismissedKey(key),
    showProperties: () => setDismissedKey(null),
  };
}
