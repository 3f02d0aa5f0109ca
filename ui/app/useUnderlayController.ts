import { useCallback, useMemo, useState } from 'react';
import { encodeBase64 } from '../core/document/base64Bytes';
import type { PlacedReference } from '../core/document/floatingViews';
import type { CanvasSize } from '../editor/editorSnapshot';
import { encodePng } from '../io/encodePng';
import type { StageUnderlay } from '../stage/underlays';
import { decodePngBase64, downscaleImage, scaledCopy } from './referenceImages';
import { fittedPlacement, referencePlacement } from './referencePlacement';
import { useConfirmKeys } from './useConfirmKeys';
import type { ReferenceFloat, ReferenceFloatModel } from './useReferenceFloats';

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
 * picture an agent places shows on the stage at once.
 */
export function useUnderlayController(model: ReferenceFloatModel, activeTabId: string, canvasSize: CanvasSize): UnderlayController {
  const { floats, placeFloat, unplaceFloat, patchPlacement, closeFloat, placeReference, clearReference } = model;
  const underlayFloat = floats.find((float) => float.tabId === activeTabId && float.placed) ?? null;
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
      if (underlayFloat) patchPlacement(underlayFloat.id, change);
    },
    [underlayFloat, patchPlacement],
  );

  const handlePlaceFloat = useCallback(
    (float: ReferenceFloat) => {
      placeFloat(float.id, fittedPlacement(canvasSize, { width: float.image.width, height: float.image.height }, float.rot));
      setUnderlayAdjust(true);
    },
    [placeFloat, canvasSize],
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
    if (underlayFloat) unplaceFloat(underlayFloat.id);
    setUnderlayAdjust(false);
  }, [underlayFloat, unplaceFloat]);

  const handleUnderlayRemove = useCallback(() => {
    if (underlayFloat) closeFloat(underlayFloat.id);
    setUnderlayAdjust(false);
  }, [underlayFloat, closeFloat]);

  const handleSetMcpReference = useCallback(
    async (given?: unknown) => {
      const args = (given ?? {}) as Readonly<Record<string, unknown>>;
      if (args.png === null) return { removed: clearReference(activeTabId) };
      if (typeof args.png !== 'string' || args.png === '') {
        throw new Error('png must be a base64 PNG string (or null to remove the current reference)');
      }
      const decoded = await decodePngBase64(args.png);
      if (!decoded) throw new Error('could not decode png (expect base64 PNG, no data: prefix)');
      const image = downscaleImage(decoded);
      const size = { width: image.width, height: image.height };
      const name = typeof args.name === 'string' && args.name !== '' ? args.name : 'reference';
      placeReference(activeTabId, name, image, referencePlacement(args, canvasSize, size));
      return { placed: true, imageWidth: image.width, imageHeight: image.height };
    },
    [activeTabId, canvasSize, clearReference, placeReference],
  );

  const handleGetMcpReference = useCallback(
    (maxSide: number) => {
      if (!underlayFloat?.placed) return null;
      const { image } = underlayFloat;
      const factor = Math.min(1, maxSide / Math.max(image.width, image.height));
      const sent = factor < 1 ? scaledCopy(image, factor, underlayFloat.smooth) : image;
      const context = sent?.getContext('2d');
      if (!sent || !context) return null;
      const rgba = new Uint8Array(context.getImageData(0, 0, sent.width, sent.height).data.buffer);
      return {
        png: encodeBase64(encodePng(rgba, sent.width, sent.height)),
        width: sent.width,
        height: sent.height,
        name: underlayFloat.name,
        imageWidth: image.width,
        imageHeight: image.height,
        placed: { ...underlayFloat.placed },
      };
    },
    [underlayFloat],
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
