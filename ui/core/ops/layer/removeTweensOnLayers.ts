import type { Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { removeTweenSpanCommand } from '../../document/tweenSpanCommands';

/**
 * The removal of every tween span on the layers, in list order. Each step
 * carries the span's index at the moment it is removed, so undoing them in
 * reverse puts every span back where it was.
 */
export function removeTweensOnLayers(document: Document, layerIds: ReadonlySet<string>): HistoryCommand[] {
  const steps: HistoryCommand[] = [];
  document.tweens.forEach((span, index) => {
    if (layerIds.has(span.layerId)) steps.push(removeTweenSpanCommand(span, index - steps.length));
  });
  return steps;
}
