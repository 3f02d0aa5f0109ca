import { getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { History } from '../core/document/history';
import { EditorApi, type EditorOptions } from './editorApi';
import type { InkNoticeKind, MoveFeedbackKind } from './editorFeedback';
import type { FrameScheduler } from './frameScheduler';
import { createMemoryStorage } from './memoryStorage';

/** Editors for tests: animation frames run when the test says, steps can be read back, feedback is collected. */

/** Animation frames that run only when the test says so. */
export class ManualFrames implements FrameScheduler {
  private callbacks: (() => void)[] = [];

  request(callback: () => void): () => void {
    this.callbacks.push(callback);
    return () => {
      this.callbacks = this.callbacks.filter((entry) => entry !== callback);
    };
  }

  get waiting(): number {
    return this.callbacks.length;
  }

  runFrame(): void {
    const due = this.callbacks;
    this.callbacks = [];
    for (const callback of due) callback();
  }
}

/** A history whose recorded steps can be read by name, oldest first. */
export class StepHistory extends History {
  get stepNames(): string[] {
    return this.undoStack.map((step) => step.name);
  }
}

/** A move feedback as the root receives it. */
export type FeedbackCall = [kind: MoveFeedbackKind, layerName?: string];

/**
 * An editor attached to the document, its tool preferences read from the
 * given local-storage entries ("uloeditor:…"), collecting what it reports.
 */
export function editorWith(document: Document, storedPreferences: Record<string, string> = {}, options: EditorOptions = {}) {
  const frames = new ManualFrames();
  const feedback: FeedbackCall[] = [];
  const inkNotices: InkNoticeKind[] = [];
  const storage = createMemoryStorage(storedPreferences);
  const editor = new EditorApi({
    toolStorage: storage,
    frameScheduler: frames,
    onMoveFeedback: (kind, layerName) => feedback.push(layerName === undefined ? [kind] : [kind, layerName]),
    onInkNotice: (kind) => inkNotices.push(kind),
    ...options,
  });
  const history = new StepHistory(document);
  editor.attachEditor(history, null);
  return { editor, history, frames, feedback, inkNotices, storage };
}

/** The cel's pixels as a plain list; all zero for a missing cel. */
export function celPixels(document: Document, layerId: string, frameId: string): number[] {
  return Array.from(getCel(document, layerId, frameId)?.pixels ?? new Uint8Array(document.width * document.height));
}

/** The pixel indices of the cel that hold the slot. */
export function pixelsHolding(document: Document, layerId: string, frameId: string, slot: number): number[] {
  return celPixels(document, layerId, frameId).flatMap((value, at) => (value === slot ? [at] : []));
}
