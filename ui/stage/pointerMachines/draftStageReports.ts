import type { CanvasStageCallbacks } from '../canvasStageProps';
import { selectionDraftBounds } from '../selectionDraftBounds';
import type { StageDrafts } from '../toolDrafts';
import type { StagePointerView } from './pointerMachine';

/** Tells the status bar which stage an iso solid's draft is at and how large a selection drag is, whenever either changes. */
export class DraftStageReports {
  private isoStage: 'base' | 'height' | null = null;
  private dragSize: string | null = null;

  report(drafts: StageDrafts, view: StagePointerView, callbacks: CanvasStageCallbacks): void {
    const iso = drafts.iso;
    const isoStage = iso ? (iso.height === null ? 'base' : 'height') : null;
    if (isoStage !== this.isoStage) {
      this.isoStage = isoStage;
      callbacks.onIsoStageChange?.(isoStage);
    }
    const bounds = drafts.selectionDrag ? selectionDraftBounds(drafts.selectionDrag, view) : null;
    const size = bounds ? `${bounds.w}x${bounds.h}` : null;
    if (size !== this.dragSize) {
      this.dragSize = size;
      callbacks.onSelDragBounds?.(bounds && { w: bounds.w, h: bounds.h });
    }
  }
}
