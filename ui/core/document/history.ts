import type { Document } from './document';
import type { HistoryCommand } from './historyCommand';

export const defaultHistoryLimit = 100;

/** The hook called after every recorded step. */
export type RecordHook = () => void;

/**
 * The undo history that owns one document. Its revision advances on every
 * record, undo, redo, touch and reset, so a tab is dirty whenever the
 * revision differs from the one it was saved at — even after an undo and a
 * redo that bring the saved content back. The members are overridable: the
 * history used inside a part derives from this class.
 */
export class History {
  readonly limit: number;
  protected document: Document;
  protected currentRevision = 0;
  protected onRecord: RecordHook | undefined;
  /** Applied steps, oldest first; never longer than `limit`. */
  protected readonly undoStack: HistoryCommand[] = [];
  /** Undone steps, the most recently undone last. */
  protected readonly redoStack: HistoryCommand[] = [];
  /** Whether the latest of record, undo, redo and reset was an undo. */
  protected lastWasUndo = false;

  constructor(document: Document, limit: number = defaultHistoryLimit) {
    this.document = document;
    this.limit = limit;
  }

  get doc(): Document {
    return this.document;
  }

  set doc(document: Document) {
    this.document = document;
  }

  get revision(): number {
    return this.currentRevision;
  }

  setOnRecord(hook: RecordHook | null | undefined): void {
    this.onRecord = hook ?? undefined;
  }

  /** Runs the step on the document, then records it. */
  apply(command: HistoryCommand): void {
    command.do(this.doc);
    this.record(command);
  }

  /** Records a step whose effect is already on the document. */
  pushApplied(command: HistoryCommand): void {
    this.record(command);
  }

  /**
   * Marks an unrecorded edit, made straight into the document: only the
   * revision moves, so the redo stack and the hook are left alone.
   */
  touch(): void {
    this.currentRevision++;
  }

  record(command: HistoryCommand): void {
    this.undoStack.push(command);
    if (this.undoStack.length > this.limit) this.undoStack.shift();
    this.redoStack.length = 0;
    this.lastWasUndo = false;
    this.currentRevision++;
    this.onRecord?.();
  }

  undo(): boolean {
    const command = this.undoStack.pop();
    if (!command) return false;
    command.undo(this.doc);
    this.redoStack.push(command);
    this.lastWasUndo = true;
    this.currentRevision++;
    return true;
  }

  redo(): boolean {
    const command = this.redoStack.pop();
    if (!command) return false;
    command.do(this.doc);
    this.undoStack.push(command);
    this.lastWasUndo = false;
    this.currentRevision++;
    return true;
  }

  /** Flips between the latest two states: redo after an undo, else undo. */
  toggleLastState(): boolean {
    return this.lastWasUndo ? this.redo() : this.undo();
  }

  get canUndo(): boolean {
    return this.undoStack.length > 0;
  }

  get canRedo(): boolean {
    return this.redoStack.length > 0;
  }

  /** Starts over on another document; the hook is not called. */
  reset(document: Document): void {
    this.document = document;
    this.undoStack.length = 0;
    this.redoStack.length = 0;
    this.lastWasUndo = false;
    this.currentRevision++;
  }
}
