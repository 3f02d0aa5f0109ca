import { encodeBase64 } from '../core/document/base64Bytes';
import { plainValueText } from '../core/document/plainValueText';
import { encodePng } from '../io/encodePng';
import { renderFrameImage } from '../io/renderFrameImage';
import type { BridgeContext } from '../editor/bridgeContext';
import { resolveTarget } from './resolveTarget';

type Params = Readonly<Record<string, unknown>>;

const defaultScale = 8;
/** The longer side of a screenshot stays within this, so an answer never carries a huge picture. */
const screenshotSideBudget = 1024;

/** The enlargement: the one asked for (8 when none), as far as the budget allows, never below 1. */
export function screenshotScale(requested: unknown, width: number, height: number): number {
  const asked = typeof requested === 'number' && Number.isFinite(requested) ? Math.floor(requested) : defaultScale;
  const fits = Math.floor(screenshotSideBudget / Math.max(width, height)) || 1;
  return Math.max(1, Math.min(asked, fits));
}

/**
 * One frame as the agent's eyes see it: the composite as exports flatten it (the base palette,
 * layer opacity left out), enlarged pixel by pixel.
 */
export function screenshotForAgent(context: BridgeContext, params: Params): { png: string; width: number; height: number; scale: number } {
  const document = resolveTarget(context, params.documentId).editor.doc;
  const { frameId } = params;
  const frame =
    frameId === undefined || frameId === null ? document.frames[0] : document.frames.find((candidate) => candidate.id === frameId);
  if (!frame) throw new Error(`unknown frame: ${plainValueText(frameId)}`);
  const scale = screenshotScale(params.scale, document.width, document.height);
  const image = renderFrameImage(document, frame.id, scale);
  return { png: encodeBase64(encodePng(image.rgba, image.width, image.height)), width: image.width, height: image.height, scale };
}
