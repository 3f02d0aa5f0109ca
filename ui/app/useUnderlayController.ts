import { useCallback, useMemo, useState } from 'react';
import type { PlacedReference } from '../core/document/floatingViews';
import type { CanvasSize } from '../editor/editorSnapshot';
import type { StageUnderlay } from '../stage/underlays';
import { placeAgentReference, readAgentReference, type ReferenceTarget } from './agentReference';
import { fittedPlacement } from './referencePlacement';
import type { ReferenceFloat, ReferenceFloatModel } from './referenceFloats';
import { useConfirmKeys } from './useConfirmKeys';

export interface UnderlayController {
  /** The first picture of the active tab that lies on the canvas. */
  underlayFloat: ReferenceFloat | null;
  /** Its frame is being moved or scaled on the canvas. */
  underlayAdjustOn: boolean;
  setUnderlayAdjust: (on: boolean) => void;
  /** What the stage draws, while the picture is visible. */
  underlayView: StageUnderlay | null;
  handlePlaceFloat: (float: ReferenceFloat) => void;
  handleUnderlayRect: (rect: { x: number; y: number; w: number; h: number }) => void;
  handleUnderlayToggle: () => void;
  handleUnderlayAdjustStart: () => void;
  handleUnderlayToWindow: () => void;
  handleUnderlayRemove: () => void;
  /** The agents' `ulo_set_reference`: places (or with png null removes) the picture. */
  handleSetMcpReference: (args?: unknown) => Promise<unknown>;
  /** The agents' `ulo_get_reference`: the placed picture scaled to fit `maxSide`, or null. */
  handleGetMcpReference: (maxSide: number) => unknown;
}

/** The picture's sides as laid: swapped when it is turned a quarter. */
function turnedSize(float: ReferenceFloat): { width: number; height: number } {
  const { width, height } = float.image;
  return float.rot % 2 === 1 ? { width: height, height: width } : { width, height };
}

/**
 * The reference picture laid under (or over) the canvas of the active tab: its view for the stage,
 * the adjustment of its frame, its menu commands, and the agents' reference tools, so that a
 * picture an agent places shows on the stage at once. The agents' tools act on `currentTarget`,
 * read when their call arrives: a tab an agent has just opened is already the one they work on,
 * before the window has repainted.
 */
export function useUnderlayController(
  model: ReferenceFloatModel,
  activeTabId: string,
  canvasSize: CanvasSize,
  currentTarget: () => ReferenceTarget,
): UnderlayController {
  const underlayFloat = model.placedOf(activeTabId);
  const [adjust, setUnderlayAdjust] = useState(false);
  const underlayAdjustOn = adjust && underlayFloat !== null;

  const underlayView = useMemo((): StageUnderlay | null => {
    const placed = underlayFloat?.placed;
    if (!underlayFloat || !placed?.visible) return null;
    const size = turnedSize(underlayFloat);
    return {
      source: underlayFloat.image,
      rect: { x: placed.x, y: placed.y, w: size.width * placed.scale, h: size.height * placed.scale },
      rot: underlayFloat.rot,
      flipH: underlayFloat.flipH,
      flipV: underlayFloat.flipV,
      opacity: placed.opacity,
      above: placed.above,
      desaturate: placed.desaturate,
    };
  }, [underlayFloat]);

  const patch = useCallback(
    (change: Partial<PlacedReference>) => {
      if (underlayFloat) model.patchPlacement(underlayFloat.id, change);
    },
    [underlayFloat, model],
  );

  const handlePlaceFloat = useCallback(
    (float: ReferenceFloat) => {
      model.placeFloat(float.id, fittedPlacement(canvasSize, { width: float.image.width, height: float.image.height }, float.rot));
      setUnderlayAdjust(true);
    },
    [model, canvasSize],
  );

  const handleUnderlayRect = useCallback(
    (rect: { x: number; y: number; w: number; h: number }) => {
      if (underlayFloat) patch({ x: rect.x, y: rect.y, scale: rect.w / turnedSize(underlayFloat).width });
    },
    [underlayFloat, patch],
  );

  const handleUnderlayToggle = useCallback(() => {
    if (underlayFloat?.placed) patch({ visible: !underlayFloat.placed.visible });
  }, [underlayFloat, patch]);

  const handleUnderlayAdjustStart = useCallback(() => {
    if (!underlayFloat) return;
    if (!underlayFloat.placed?.visible) patch({ visible: true });
    setUnderlayAdjust(true);
  }, [underlayFloat, patch]);

  const handleUnderlayToWindow = useCallback(() => {
    if (underlayFloat) model.unplaceFloat(underlayFloat.id);
    setUnderlayAdjust(false);
  }, [underlayFloat, model]);

  const handleUnderlayRemove = useCallback(() => {
    if (underlayFloat) model.closeFloat(underlayFloat.id);
    setUnderlayAdjust(false);
  }, [underlayFloat, model]);

  const handleSetMcpReference = useCallback((given?: unknown) => placeAgentReference(model, currentTarget(), given), [model, currentTarget]);
  const handleGetMcpReference = useCallback(
    (maxSide: number) => readAgentReference(model, currentTarget().tabId, maxSide),
    [model, currentTarget],
  );

  useConfirmKeys(underlayAdjustOn, () => setUnderlayAdjust(false), () => setUnderlayAdjust(false));

  return {
    underlayFloat,
    underlayAdjustOn,
    setUnderlayAdjust,
    underlayView,
    handlePlaceFloat,
    handleUnderlayRect,
    handleUnderlayToggle,
    handleUnderlayAdjustStart,
    handleUnderlayToWindow,
    handleUnderlayRemove,
    handleSetMcpReference,
    handleGetMcpReference,
  };
}
