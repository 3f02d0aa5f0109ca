import type { Easing } from '../core/document/tweenSpan';
import type { EditorApi } from '../editor/editorApi';
import type { PlacementRow } from '../editor/editorSnapshot';
import { PlacementPanel } from '../panels/PlacementPanel';
import { placementCycles } from '../panels/placementFields';
import type { PartActions } from './usePartActions';
import type { PlacementTarget } from './useRightPanel';

export interface ActivePlacementPanelProps {
  editor: EditorApi;
  target: PlacementTarget;
  actions: Pick<PartActions, 'placeRows' | 'handlers'>;
  /** Whether a part is entered, so the instance plays inside another part's cycle. */
  insidePart: boolean;
  onEditPath: (layerId: string) => void;
  showOpError: (message: string) => void;
}

/** The placement fields the panel changes; `path: null` removes the path. */
interface PlacementFields {
  phase?: number;
  repeat?: PlacementRow['repeat'];
  x?: number;
  y?: number;
  easing?: Easing;
  path?: null;
}

/** The Instance panel of the active instance layer: each change is one "setPlacement" step, a refusal a notice. */
export function ActivePlacementPanel({ editor, target, actions, insidePart, onEditPath, showOpError }: ActivePlacementPanelProps) {
  const { layerId, placement } = target;
  const set = (fields: PlacementFields) => {
    const result = editor.runOp({ op: 'setPlacement', layerId, ...fields });
    if (!result.ok) showOpError(result.error);
  };
  return (
    <PlacementPanel
      placement={placement}
      clip={actions.placeRows().find((row) => row.id === placement.clipId) ?? null}
      cycles={placementCycles(placement, insidePart)}
      onSetPhase={(phase) => set({ phase })}
      onSetRepeat={(repeat) => set({ repeat })}
      onSetPosition={(x, y) => set({ x, y })}
      onSetEasing={(easing) => set({ easing })}
      onEditPath={() => onEditPath(layerId)}
      onClearPath={() => set({ path: null })}
      onFit={() => actions.handlers.onFit(layerId)}
      onEnter={() => actions.handlers.onEnter(layerId)}
    />
  );
}
