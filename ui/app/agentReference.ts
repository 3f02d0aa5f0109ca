import { encodeBase64 } from '../core/document/base64Bytes';
import type { PlacedReference } from '../core/document/floatingViews';
import type { CanvasSize } from '../editor/editorSnapshot';
import { encodePng } from '../io/encodePng';
import type { ReferenceFloatModel } from './referenceFloats';
import { decodePngBase64, downscaleImage, scaledCopy } from './referenceImages';
import { referencePlacement } from './referencePlacement';

/** The tab an agent's reference call acts on and its canvas size, read when the call arrives. */
export interface ReferenceTarget {
  tabId: string;
  canvasSize: CanvasSize;
}

/** The reference picture as agents' describe calls see it. */
export interface DescribedReference {
  name: string;
  imageWidth: number;
  imageHeight: number;
  placed: PlacedReference;
}

/** The picture laid on the tab's canvas, as describe reports it; null when there is none. */
export function describedReference(floats: ReferenceFloatModel, tabId: string): DescribedReference | null {
  const float = floats.placedOf(tabId);
  if (!float?.placed) return null;
  return { name: float.name, imageWidth: float.image.width, imageHeight: float.image.height, placed: { ...float.placed } };
}

/**
 * An agent's `ulo_set_reference`: with png null the target tab's picture is taken away; otherwise
 * the PNG is decoded, held at most 2,048 px a side and laid on the target tab's canvas at the
 * given or fitted placement.
 */
export async function placeAgentReference(floats: ReferenceFloatModel, target: ReferenceTarget, given?: unknown): Promise<unknown> {
  const args = (given ?? {}) as Readonly<Record<string, unknown>>;
  if (args.png === null) return { removed: floats.clearReference(target.tabId) };
  if (typeof args.png !== 'string' || args.png === '') {
    throw new Error('png must be a base64 PNG string (or null to remove the current reference)');
  }
  const decoded = await decodePngBase64(args.png);
  if (!decoded) throw new Error('could not decode png (expect base64 PNG, no data: prefix)');
  const image = downscaleImage(decoded);
  const size = { width: image.width, height: image.height };
  const name = typeof args.name === 'string' && args.name !== '' ? args.name : 'reference';
  floats.placeReference(target.tabId, name, image, referencePlacement(args, target.canvasSize, size));
  return { placed: true, imageWidth: image.width, imageHeight: image.height };
}

/**
 * An agent's `ulo_get_reference`: the tab's laid picture scaled to fit `maxSide` on its longer
 * side, as a PNG with its name, sizes and placement; null when the tab has none.
 */
export function readAgentReference(floats: ReferenceFloatModel, tabId: string, maxSide: number): unknown {
  const float = floats.placedOf(tabId);
  if (!float?.placed) return null;
  const { image } = float;
  const factor = Math.min(1, maxSide / Math.max(image.width, image.height));
  const sent = factor < 1 ? scaledCopy(image, factor, float.smooth) : image;
  const context = sent?.getContext('2d');
  if (!sent || !context) return null;
  const rgba = new Uint8Array(context.getImageData(0, 0, sent.width, sent.height).data.buffer);
  return {
    png: encodeBase64(encodePng(rgba, sent.width, sent.height)),
    width: sent.width,
    height: sent.height,
    name: float.name,
    imageWidth: image.width,
    imageHeight: image.height,
    placed: { ...float.placed },
  };
}
