import type { DocMetaPatch } from '../core/document/docMeta';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import { executeOp } from '../core/ops/executeOp';
import type { EditingContext } from './editingContext';
import { opError } from './opError';

/**
 * The frame actions: adding, duplicating, deleting, moving and retiming
 * frames, and the document's own settings. A frame the action makes becomes
 * the active one; when the active frame goes, the one now at its place does.
 */
export class FrameActions {
  constructor(private readonly context: EditingContext) {}

  /** A new frame after the active one; it becomes active. */
  addFrame(durationMs?: number): void {
    const { context } = this;
    const result = context.runOp({
      op: 'addFrame',
      afterFrameId: context.activeFrameId,
      ...(durationMs === undefined ? {} : { durationMs }),
    });
    if (result.ok) context.setActiveFrame(result.frameId as string);
    else context.refresh();
  }

  duplicateFrame(frameId: string = this.context.activeFrameId): void {
    const result = this.context.runOp({ op: 'duplicateFrame', frameId });
    if (result.ok) this.context.setActiveFrame(result.frameId as string);
  }

  deleteFrame(frameId: string): void {
    this.deleteKeepingPlace(() => this.context.runOp({ op: 'deleteFrame', frameId }).ok);
  }

  /** Deletes the frames all together or not at all. */
  deleteFrames(frameIds: readonly string[]): void {
    const ops = frameIds.map((frameId) => ({ op: 'deleteFrame', frameId }));
    this.deleteKeepingPlace(() => applyOpsTransaction(this.context.history, ops).ok);
  }

  moveFrame(frameId: string, to: number): void {
    if (!this.context.runOp({ op: 'moveFrame', frameId, to }).ok) this.context.refresh();
  }

  moveFrames(frameIds: readonly string[], to: number): string | null {
    return opError(this.context.runOp({ op: 'moveFrames', frameIds, to }));
  }

  setFrameDuration(frameId: string, durationMs: number): void {
    this.context.runOp({ op: 'setFrameDuration', frameId, durationMs });
  }

  /** Every frame that lasts `fromMs` is given `toMs`, each as its own undo step. */
  retimeFrames(fromMs: number, toMs: number): void {
    const { context } = this;
    context.endStroke();
    const frameIds = context.document.frames.filter((frame) => frame.durationMs === fromMs).map((frame) => frame.id);
    let retimed = false;
    for (const frameId of frameIds) {
      if (executeOp(context.history, { op: 'setFrameDuration', frameId, durationMs: toMs }).ok) retimed = true;
    }
    if (retimed) context.refresh();
  }

  /** Changes the document's settings; a document made a tile turns tile mode on when it was off. */
  setDocMeta(patch: DocMetaPatch): string | null {
    const { context } = this;
    const result = context.runOp({ op: 'setDocMeta', meta: patch });
    if (result.ok && patch.role === 'tile' && context.document.tile === undefined) {
      context.runOp({ op: 'setTileMode', tile: 'both' });
    }
    return opError(result);
  }

  /** Runs the deletion; when the active frame went, the frame now at its place (or the last) becomes active. */
  private deleteKeepingPlace(deletion: () => boolean): void {
    const { context } = this;
    context.endStroke();
    const activeId = context.activeFrameId;
    const activeIndex = context.document.frames.findIndex((frame) => frame.id === activeId);
    if (!deletion()) return;
    const { frames } = context.document;
    if (frames.some((frame) => frame.id === activeId)) {
      context.refresh();
      return;
    }
    const next = frames[Math.min(Math.max(activeIndex, 0), frames.length - 1)];
    if (next.id === context.activeFrameId) context.refresh();
    else context.setActiveFrame(next.id);
  }

}

/** The frame actions as the editor offers them. */
export const frameMembers = [
  'addFrame',
  'duplicateFrame',
  'deleteFrame',
  'deleteFrames',
  'moveFrame',
  'moveFrames',
  'setFrameDuration',
  'retimeFrames',
  'setDocMeta',
] as const satisfies readonly (keyof FrameActions)[];
