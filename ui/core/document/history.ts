import type { Document } from './document';
import { retainedBytesOf, type HistoryCommand } from './historyCommand';

export const defaultHistoryLimit = 100;

/**
 * The bytes of pixels a history's steps may keep before its oldest steps go,
 * however few steps that leaves (never fewer than the latest one). Steps keep
 * what they changed compactly, so only large edits of large documents reach it.
 */
export const defaultHistoryByteBudget = 256 * 2 ** 20;

/** The hook called after every recorded step. */
export type RecordHook = () => void;

/**
 * The undo history that owns one document. Its revision advances on every
 * record, undo, redo, touch and reset, so a tab is dirty whenever the
 * revision differs from the one it was saved at — even after an undo and a
 * redo that bring the saved content back. It keeps at most `limit` steps, and
 * fewer while the steps of both stacks keep more than `byteBudget` bytes. The
 * members are overridable: the history used inside a part derives from this
 * class.
 */
export class History {
  readonly limit: number;
  readonly byteBudget: number;
  protected document: Document;
  protected currentRevision = 0;
  protected onRecord: RecordHook | undefined;
  /** Applied steps, oldest first; never longer than `limit`. */
  protected readonly undoStack: HistoryCommand[] = [];
  /** Undone steps, the most recently undone last. */
  protected readonly redoStack: HistoryCommand[] = [];
  /** Whether the latest of record, undo, redo and reset was an undo. */
  protected lastWasUndo = false;
  /** The bytes each step of the stacks kept when it last moved, in stack order, and their sum. */
  private readonly undoBytes: number[] = [];
  private readonly redoBytes: number[] = [];
  private heldBytes = 0;

  constructor(document: Document, limit: number = defaultHistoryLimit, byteBudget: number = defaultHistoryByteBudget) {
    this.document = document;
    this.limit = limit;
    this.byteBudget = byteBudget;
  }

  /** The bytes of pixels the steps of both stacks keep. */
  get retainedBytes(): number {
    return this.heldBytes;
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
    this.pushStep(this.undoStack, this.undoBytes, command);
    if (this.undoStack.length > this.limit) this.dropOldestStep();
    this.redoStack.length = 0;
    this.heldBytes -= this.redoBytes.reduce((sum, bytes) => sum + bytes, 0);
    this.redoBytes.length = 0;
    while (this.heldBytes > this.byteBudget && this.undoStack.length > 1) this.dropOldestStep();
    this.lastWasUndo = false;
    this.currentRevision++;
    this.onRecord?.();
  }

  undo(): boolean {
    const command = this.undoStack.pop();
    if (!command) return false;
    this.heldBytes -= this.undoBytes.pop() ?? 0;
    command.undo(this.doc);
    this.pushStep(this.redoStack, this.redoBytes, command);
    this.lastWasUndo = true;
    this.currentRevision++;
    return true;
  }

  redo(): boolean {
    const command = this.redoStack.pop();
    if (!command) return false;
    this.heldBytes -= this.redoBytes.pop() ?? 0;
    command.do(this.doc);
    this.pushStep(this.undoStack, this.undoBytes, command);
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

  /** The step the next undo takes back, or null when there is none. */
  get latestStep(): HistoryCommand | null {
    return this.undoStack.at(-1) ?? null;
  }

  /** Starts over on another document; the hook is not called. */
  reset(document: Document): void {
    this.document = document;
    this.undoStack.length = 0;
    this.redoStack.length = 0;
    this.undoBytes.length = 0;
    this.redoBytes.length = 0;
    this.heldBytes = 0;
    this.lastWasUndo = false;
    this.currentRevision++;
  }

  /** Puts the step on a stack with the bytes it keeps now. */
  private pushStep(stack: HistoryCommand[], bytes: number[], command: HistoryCommand): void {
    const kept = retainedBytesOf(command);
    stack.push(command);
    bytes.push(kept);
    this.heldBytes += kept;
  }

  private dropOldestStep(): void {
    this.undoStack.shift();
    this.heldBytes -= this.undoBytes.shift() ?? 0;
  }
}
