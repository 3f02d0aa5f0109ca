import { DocumentFileSnapshotChunks } from '../core/document/documentFileSnapshotChunks';
import { readDocumentRecordPieces } from '../core/document/readDocumentPieces';
import { messageText } from '../shell/messageText';
import { piecesBetweenTasks } from '../shell/piecesBetweenTasks';
import { isTabDirty, type DocumentTab } from './documentTabs';
import type { RecoveryFolder } from './recoveryFolder';

/** The key a recovery copy keeps beside the document, saying which tab it belonged to. */
export const recoveryKey = 'recovery';

/** A copy left by an earlier page or run, ready to be opened again. */
export interface RecoveredCopy {
  /** The copy's name in the folder; the tab that reopens it keeps it. */
  name: string;
  title: string;
  filePath: string | null;
  /** The parsed `.ulo` record, its images already bytes, as an opened file's. */
  record: unknown;
}

interface CopyOfTab {
  name: string;
  /** The tab's history revision the copy holds. */
  revision: number;
}

function recoveryTag(record: unknown): { title: string; filePath: string | null } | null {
  if (typeof record !== 'object' || record === null) return null;
  const tag = (record as Record<string, unknown>)[recoveryKey];
  if (typeof tag !== 'object' || tag === null) return null;
  const { title, filePath } = tag as Record<string, unknown>;
  if (typeof title !== 'string' || (filePath !== null && typeof filePath !== 'string')) return null;
  return { title, filePath };
}

/**
 * Recovery copies of the tabs with unsaved changes: each such tab has a `.ulo` copy of its document
 * in the recovery folder, brought up to date by `sync` whenever its history moved, and removed once
 * the tab is saved or closed without saving. Copies that outlive their page (the web process died,
 * the editor was ended by a signal or crashed) are found by the next page with `takeLeftCopies` and
 * adopted by the tabs that reopen them. Plain TypeScript over the folder's files; calls never
 * overlap, and nothing is written once the copies are discarded.
 */
export class RecoveryCopies {
  private readonly copies = new Map<string, CopyOfTab>();
  private work: Promise<void> = Promise.resolve();
  /** The sync that waits for the one under way, if any, and the tabs it will look at. */
  private waiting: Promise<void> | null = null;
  private waitingTabs: readonly DocumentTab[] = [];
  private stopped = false;
  private serial = 0;

  /** @param session names this page's copies apart from those of earlier pages */
  constructor(
    private readonly folder: RecoveryFolder,
    private readonly session: string,
  ) {}

  /** The copies in the folder that name their tab, parsed; those that cannot be read stay where they are. */
  async takeLeftCopies(): Promise<RecoveredCopy[]> {
    const found: RecoveredCopy[] = [];
    for (const name of (await this.folder.list()).filter((file) => file.endsWith('.ulo')).sort()) {
      try {
        // A copy is read as a document file is opened: its text is never one string.
        const record = await readDocumentRecordPieces(this.folder.read(name));
        const tag = recoveryTag(record);
        if (tag) found.push({ name, ...tag, record });
      } catch (error) {
        console.error(`recovery copy ${name} cannot be read:`, messageText(error));
      }
    }
    return found;
  }

  /** The tab reopened from a left copy keeps that copy, as it is, until it is saved or closed. */
  adopt(tabId: string, copy: RecoveredCopy, revision: number): void {
    this.copies.set(tabId, { name: copy.name, revision });
  }

  /**
   * Writes a copy of every tab with unsaved changes whose history moved since its last copy, and
   * removes the copies of tabs that were saved or closed. Runs after any sync still under way.
   */
  sync(tabs: readonly DocumentTab[]): Promise<void> {
    // A copy of a large document can take longer than the time between two syncs: the calls that
    // come meanwhile make one more sync, of the tabs the last of them names, not one each.
    this.waitingTabs = tabs;
    if (this.waiting) return this.waiting;
    const waiting = this.work.then(() => {
      this.waiting = null;
      return this.syncNow(this.waitingTabs);
    });
    this.waiting = waiting;
    this.work = waiting;
    return waiting;
  }

  /** Removes every copy of this page (the user ended the editor on purpose); writes none after. */
  async discardAll(): Promise<void> {
    this.stopped = true;
    await this.work;
    const names = [...this.copies.values()].map((copy) => copy.name);
    this.copies.clear();
    for (const name of names) await this.removeFile(name);
  }

  private async syncNow(tabs: readonly DocumentTab[]): Promise<void> {
    if (this.stopped) return;
    const open = new Map(tabs.map((tab) => [tab.id, tab]));
    for (const [tabId, copy] of [...this.copies]) {
      const tab = open.get(tabId);
      if (tab && isTabDirty(tab)) continue;
      this.copies.delete(tabId);
      await this.removeFile(copy.name);
    }
    for (const tab of tabs) {
      if (this.stopped) return;
      const copy = this.copies.get(tab.id);
      if (!isTabDirty(tab) || copy?.revision === tab.editor.revision) continue;
      const name = copy?.name ?? `${this.session}-${++this.serial}.ulo`;
      const revision = tab.editor.revision;
      // The copy is of the document as it is now, made a few milliseconds at a time between the
      // user's input and the window's frames, while the document may change meanwhile.
      const pieces = new DocumentFileSnapshotChunks(tab.editor.doc, { [recoveryKey]: { title: tab.title, filePath: tab.filePath } });
      try {
        await this.folder.write(name, piecesBetweenTasks(pieces));
        this.copies.set(tab.id, { name, revision });
      } catch (error) {
        console.error(`recovery copy of ${tab.title} not written:`, messageText(error));
      } finally {
        // A write that failed before taking every piece must not leave the copy watching the document.
        pieces.return();
      }
    }
  }

  private async removeFile(name: string): Promise<void> {
    try {
      await this.folder.remove(name);
    } catch (error) {
      console.error(`recovery copy ${name} not removed:`, messageText(error));
    }
  }
}
