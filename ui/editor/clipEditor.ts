import type { Document } from '../core/document/document';
import { History, type RecordHook } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { plainValueText } from '../core/document/plainValueText';
import { scopeCommandToClip, writeBackClipView } from '../core/ops/clipViewWriteBack';
import { createClipView, type ClipView } from '../core/raster/clipView';

/**
 * The history the editor is attached to while the user edits inside a part:
 * it shows the part as a document of its own but records every change into
 * the root document's history, so undo, the dirty mark and saving stay the
 * tab's. The view keeps its identity; it is refreshed from the root whenever
 * the root moved on since it was last read.
 */
export class ClipEditor extends History {
  readonly clipRoot: History;
  readonly clipId: string;
  private seen: number;
  private readonly view: ClipView;

  constructor(root: History, clipId: string) {
    const view = createClipView(root.doc, clipId);
    if (!view) throw new Error(`unknown clip: ${plainValueText(clipId)}`);
    super(view);
    this.clipRoot = root;
    this.clipId = clipId;
    this.view = view;
    this.seen = root.revision;
  }

  /** True while the root document still has the part. */
  get alive(): boolean {
    return this.clipRoot.doc.clips.some((clip) => clip.id === this.clipId);
  }

  override get doc(): Document {
    if (this.clipRoot.revision !== this.seen) {
      this.seen = this.clipRoot.revision;
      const fresh = createClipView(this.clipRoot.doc, this.clipId);
      if (fresh) Object.assign(this.view, fresh);
    }
    return this.view;
  }

  override set doc(_document: Document) {
    throw new Error('ClipEditor shows its part only');
  }

  override get revision(): number {
    return this.clipRoot.revision;
  }

  override get canUndo(): boolean {
    return this.clipRoot.canUndo;
  }

  override get canRedo(): boolean {
    return this.clipRoot.canRedo;
  }

  override get latestStep(): HistoryCommand | null {
    return this.clipRoot.latestStep;
  }

  override get retainedBytes(): number {
    return this.clipRoot.retainedBytes;
  }

  override setOnRecord(hook: RecordHook | null | undefined): void {
    this.clipRoot.setOnRecord(hook);
  }

  override apply(command: HistoryCommand): void {
    command.do(this.doc);
    this.record(command);
  }

  override pushApplied(command: HistoryCommand): void {
    this.record(command);
  }

  /** Records a step already run on the view: the root takes the view and the step scoped to the part. */
  override record(command: HistoryCommand): void {
    writeBackClipView(this.clipRoot.doc, this.clipId, this.view);
    this.clipRoot.pushApplied(scopeCommandToClip(this.clipId, command));
    this.seen = this.clipRoot.revision;
  }

  override touch(): void {
    writeBackClipView(this.clipRoot.doc, this.clipId, this.view);
    this.clipRoot.touch();
    this.seen = this.clipRoot.revision;
  }

  override undo(): boolean {
    return this.clipRoot.undo();
  }

  override redo(): boolean {
    return this.clipRoot.redo();
  }

  override toggleLastState(): boolean {
    return this.clipRoot.toggleLastState();
  }

  override reset(_document: Document): void {
    throw new Error('ClipEditor cannot be reset — leave the part first');
  }
}

/** The root document's history of what the editor shows: the history itself at the root. */
export function rootHistoryOf(history: History): History {
  return history instanceof ClipEditor ? history.clipRoot : history;
}
