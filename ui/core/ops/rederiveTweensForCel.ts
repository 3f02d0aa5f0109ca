import { getCel } from '../document/cel';
import type { Document } from '../document/document';
import type { HistoryCommand } from '../document/historyCommand';
import { tweenSourceImageIds, tweenSourcePixels } from '../raster/tweenSource';
import { rederiveTweenSpan } from './rederiveTweenSpan';

/**
 * The steps that re-derive every span reading the image of the stored cel
 * at (layer, frame), after its pixels changed outside an op (a freehand
 * stroke). A span that cannot be derived is left as it is.
 */
export function rederiveTweensForCel(document: Document, layerId: string, frameId: string): HistoryCommand[] {
  const cel = getCel(document, layerId, frameId);
  if (document.tweens.length === 0 || !cel) return [];
  const commands: HistoryCommand[] = [];
  for (const span of document.tweens) {
    if (!tweenSourceImageIds(document, span).has(cel.imageId)) continue;
    const steps = rederiveTweenSpan(document, span, tweenSourcePixels(document, span));
    if (typeof steps !== 'string') commands.push(...steps);
  }
  return commands;
}
