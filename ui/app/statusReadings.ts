import { formatHexColor, packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { effectiveLocked, effectiveVisible, findLayer } from '../core/document/layerTree';
import type { EditorSnapshot } from '../editor/editorSnapshot';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { PixelPoint } from './pointerStatus';
import type { CursorColor } from './statusBarTexts';

/**
 * The colour shown at a pixel of the composite (RGBA), null outside the canvas or where nothing is
 * drawn. Its palette slot is the slot of that exact colour, 0 when none has it.
 */
export function colorUnderPixel(
  composite: Uint8Array,
  width: number,
  height: number,
  palette: readonly string[],
  pixel: PixelPoint | null,
): CursorColor | null {
  if (!pixel || pixel.x < 0 || pixel.y < 0 || pixel.x >= width || pixel.y >= height) return null;
  const offset = (pixel.y * width + pixel.x) * 4;
  const [r, g, b, a] = composite.subarray(offset, offset + 4);
  if (a === 0) return null;
  const hex = formatHexColor(packRgba(r, g, b, a));
  const slot = palette.indexOf(hex);
  return { r, g, b, a, hex, index: slot > 0 ? slot : 0 };
}

/** The status bar's note that the active frame stacks its layers by another frame's order. */
export function layerOrderReading(
  rule: EditorSnapshot['layerOrderRule'],
  texts: UiTextTable,
): { frameNo: string; title: string } | null {
  if (!rule) return null;
  const frameNo = String(rule.frameIndex + 1).padStart(2, '0');
  return { frameNo, title: texts['frameOrder.ruleTitle'](frameNo) };
}

/**
 * What the status bar says while no notice is shown: why the active cel cannot be drawn on — its
 * layer (or a group above it) is locked or hidden, or a tween derives the frame. Null when it can.
 */
export function activeLayerWarning(
  document: Document,
  tweens: EditorSnapshot['tweens'],
  layerId: string,
  frameId: string,
  texts: UiTextTable,
): string | null {
  const layer = findLayer(document, layerId);
  if (!layer) return null;
  if (effectiveLocked(document, layer)) return texts['notice.layerLocked'];
  if (!effectiveVisible(document, layer)) return texts['notice.layerHidden'];
  const derived = tweens.some((span) => span.layerId === layerId && span.frameIds.indexOf(frameId) > 0);
  return derived ? texts['notice.tweenLocked'] : null;
}
