import { getCel } from '../core/document/cel';
import type { Op } from '../core/ops/op';
import { runCelBatch, type CelBatchResult } from './celBatch';
import type { EditingContext } from './editingContext';
import { opError } from './opError';

/** A run of a layer's cels picked up in the timeline, and where it is dropped. */
export interface CelDragSource {
  layerId: string;
  frameIds: readonly string[];
}

export interface CelDropTarget {
  layerId: string;
  frameIndex: number;
}

/**
 * The cel actions of the timeline: linking, unlinking and clearing cels,
 * moving or copying a run of cels, and copying frames. An edit over several
 * layers is one batch in which a layer that refuses is left out and the
 * others are still edited.
 */
export class CelActions {
  constructor(private readonly context: EditingContext) {}

  /** Links the cels in the frames to one image: the active frame's when it is among them. */
  linkCels(layerIds: readonly string[], frameIds: readonly string[]): void {
    const sourceFrameId = frameIds.includes(this.context.activeFrameId) ? this.context.activeFrameId : undefined;
    this.perLayer(layerIds, (layerId) => ({
      op: 'linkCels',
      layerId,
      frameIds,
      ...(sourceFrameId === undefined ? {} : { sourceFrameId }),
    }));
  }

  unlinkCels(layerIds: readonly string[], frameIds: readonly string[]): void {
    this.perLayer(layerIds, (layerId) => ({ op: 'unlinkCels', layerId, frameIds }));
  }

  /** Empties the cels; over several layers only those with pixels among the frames are tried. */
  clearCels(layerIds: readonly string[], frameIds: readonly string[]): CelBatchResult {
    const edit = (layerId: string): Op => ({ op: 'clearCels', layerId, frameIds });
    if (layerIds.length === 1) return this.perLayer(layerIds, edit);
    const { document } = this.context;
    const holdingPixels = layerIds.filter((layerId) =>
      frameIds.some((frameId) => getCel(document, layerId, frameId)?.pixels.some((slot) => slot !== 0) === true),
    );
    return this.perLayer(holdingPixels, edit);
  }

  /** Moves (or copies) a run of cels to another layer or frame. */
  dropCels(source: CelDragSource, target: CelDropTarget, copy: boolean): string | null {
    return opError(
      this.context.runOp({
        op: copy ? 'copyCels' : 'moveCels',
        layerId: source.layerId,
        frameIds: source.frameIds,
        targetLayerId: target.layerId,
        targetFrameIndex: target.frameIndex,
      }),
    );
  }

  copyFramesTo(frameIds: readonly string[], to: number): string | null {
    return opError(this.context.runOp({ op: 'copyFrames', frameIds, to }));
  }

  /** One op for one layer; a batch that skips refusing layers for several. */
  private perLayer(layerIds: readonly string[], edit: (layerId: string) => Op): CelBatchResult {
    const { context } = this;
    if (layerIds.length === 1) {
      const result = context.runOp(edit(layerIds[0]));
      return result.ok ? { error: null, changed: result.changed } : { error: result.error, changed: 0 };
    }
    context.endStroke();
    const result = runCelBatch(context.history, layerIds.map(edit));
    if (result.changed > 0) context.refresh();
    return result;
  }
}

/** The cel actions as the editor offers them. */
export const celMembers = [
  'linkCels',
  'unlinkCels',
  'clearCels',
  'dropCels',
  'copyFramesTo',
] as const satisfies readonly (keyof CelActions)[];
