import { compositeCommand } from '../core/document/compositeCommand';
import type { HistoryCommand } from '../core/document/historyCommand';
import { rederiveTweensForCel } from '../core/ops/rederiveTweensForCel';
import { buildCelPaste, type PasteSteps } from './celPaste';
import { celsPayload, layersPayload } from './clipboardPayloads';
import type { EditingContext } from './editingContext';
import { buildLayerPaste } from './layerPaste';
import { getTimelineClipboard, setTimelineClipboard } from './timelineClipboard';

/** What a paste of cels or layers did: how many entries and how many frames it appended, or why it was refused. */
export type TimelinePasteResult = { count: number; framesAdded: number } | { error: string };

/**
 * Copying cels and whole layers into the window's one cel and layer
 * clipboard, and pasting them into the attached document, which may be
 * another tab than the one they came from.
 */
export class TimelineClipboardActions {
  constructor(private readonly context: EditingContext) {}

  /** Copies the layer's cels in the given frames; the number of frames copied, 0 when nothing was. */
  copyCelsToClipboard(layerId: string, frameIds: readonly string[]): number {
    const payload = celsPayload(this.context.document, layerId, frameIds);
    if (!payload) return 0;
    setTimelineClipboard(payload);
    return payload.entries.length;
  }

  /** Copies the layers, a group with everything inside it; the number of layers copied. */
  copyLayersToClipboard(layerIds: readonly string[]): number {
    const payload = layersPayload(this.context.document, layerIds);
    if (!payload) return 0;
    setTimelineClipboard(payload);
    return payload.layers.length;
  }

  /** Pastes copied cels into the layer from the frame at `startIndex` on; null when no cels are copied. */
  pasteCelsFromClipboard(layerId: string, startIndex: number): TimelinePasteResult | null {
    const payload = getTimelineClipboard();
    if (payload?.kind !== 'cels') return null;
    const { context } = this;
    context.endStroke();
    const paste = buildCelPaste(context.document, payload, layerId, startIndex);
    if ('error' in paste) return paste;
    if (paste.command) this.recordWithTweens(paste.command, layerId, paste.writtenFrameIds);
    return { count: paste.count, framesAdded: paste.framesAdded };
  }

  /** Pastes copied layers above the named layer's top-level group (at the top without one); null when no layers are copied. */
  pasteLayersFromClipboard(aboveLayerId: string | null): TimelinePasteResult | null {
    const payload = getTimelineClipboard();
    if (payload?.kind !== 'layers') return null;
    this.context.endStroke();
    return this.record(buildLayerPaste(this.context.document, payload, aboveLayerId));
  }

  /**
   * Records the pasted cels; tween spans drawn from a cel the paste wrote
   * are derived again in the same step, so their frames follow the new
   * drawing and one undo takes both back.
   */
  private recordWithTweens(command: HistoryCommand, layerId: string, frameIds: readonly string[]): void {
    const { document } = this.context;
    command.do(document);
    const spanSteps: HistoryCommand[] = [];
    for (const frameId of frameIds) {
      const steps = rederiveTweensForCel(document, layerId, frameId);
      for (const step of steps) step.do(document);
      spanSteps.push(...steps);
    }
    this.context.pushApplied(spanSteps.length === 0 ? command : compositeCommand([command, ...spanSteps], command.name));
  }

  private record(paste: PasteSteps | { error: string }): TimelinePasteResult {
    if ('error' in paste) return paste;
    if (paste.command) this.context.runCommand(paste.command);
    return { count: paste.count, framesAdded: paste.framesAdded };
  }
}

/** The cel and layer clipboard actions as the editor offers them. */
export const timelineClipboardMembers = [
  'copyCelsToClipboard',
  'pasteCelsFromClipboard',
  'copyLayersToClipboard',
  'pasteLayersFromClipboard',
] as const satisfies readonly (keyof TimelineClipboardActions)[];
