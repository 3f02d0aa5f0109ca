import { messageText } from '../shell/messageText';
import { parseTimelapseRecord, timelapseRecordHeader, timelapseRecordLine } from '../io/timelapseRecordFile';
import { timelapseRecordName } from '../io/timelapseRecordName';
import { sameTimelapsePicture, type TimelapseSnapshot } from '../io/timelapseSnapshot';
import type { TimelapseRecordStore } from './timelapseRecordStore';

/** What the recorder tells the window. */
export interface TimelapseRecorderEvents {
  /** A tab's snapshots or its paused flag changed. */
  changed(tabId: string): void;
  /** Reading a record file met lines that are not snapshots; they were left out. */
  damagedLines(count: number): void;
  /** Writing a record file failed: that tab's recording stops, told once. */
  recordingStopped(message: string): void;
}

/** One tab's recording. */
interface TabRecording {
  snapshots: TimelapseSnapshot[];
  /** Paused by the user (or by a failed write) until the application quits. */
  paused: boolean;
  /** How many of the snapshots the record file holds. */
  persisted: number;
  /** The path whose record file was merged in, or null. */
  loadedFor: string | null;
  /** Whether the record file is there: a missing one gets its header with the first line. */
  fileExists: boolean;
  /** The file's last line lacks its newline, so the next write starts with one. */
  endsMidLine: boolean;
  /** A write failed: nothing more goes to the file this session. */
  writeFailed: boolean;
  /** The tab's file work, one step after another. */
  queue: Promise<void>;
}

function newRecording(): TabRecording {
  return {
    snapshots: [],
    paused: false,
    persisted: 0,
    loadedFor: null,
    fileExists: false,
    endsMidLine: false,
    writeFailed: false,
    queue: Promise.resolve(),
  };
}

const noSnapshots: readonly TimelapseSnapshot[] = [];

const unheard: TimelapseRecorderEvents = { changed: () => undefined, damagedLines: () => undefined, recordingStopped: () => undefined };

/**
 * Keeps every tab's time-lapse: the snapshots taken after its recorded changes (a snapshot that
 * shows the same picture as the one before is dropped) and, for a document saved to disk, its
 * record file in the home folder, which survives restarts. Record files are only ever appended to,
 * each write whole lines, so a failed write or a second window never spoils lines already there.
 * Without a store (outside the application) recordings live in memory only.
 */
export class TimelapseRecorder {
  private readonly tabs = new Map<string, TabRecording>();

  constructor(
    private readonly store: TimelapseRecordStore | null,
    private events: TimelapseRecorderEvents = unheard,
  ) {}

  /** Who hears of changes, damaged lines and failed writes from now on. */
  listen(events: TimelapseRecorderEvents): void {
    this.events = events;
  }

  snapshots(tabId: string): readonly TimelapseSnapshot[] {
    return this.tabs.get(tabId)?.snapshots ?? noSnapshots;
  }

  paused(tabId: string): boolean {
    return this.tabs.get(tabId)?.paused ?? false;
  }

  setPaused(tabId: string, paused: boolean): void {
    const tab = this.tab(tabId);
    if (tab.paused === paused) return;
    tab.paused = paused;
    this.events.changed(tabId);
  }

  /**
   * Keeps the snapshot unless the tab is paused or it shows the same picture as the last one; a
   * tab whose record file is merged and up to date gets it appended as one line.
   */
  record(tabId: string, snapshot: TimelapseSnapshot, filePath: string | null): void {
    const tab = this.tab(tabId);
    if (tab.paused) return;
    const last = tab.snapshots[tab.snapshots.length - 1];
    if (last && sameTimelapsePicture(last, snapshot)) return;
    tab.snapshots.push(snapshot);
    this.events.changed(tabId);
    if (filePath === null || tab.loadedFor !== filePath || tab.persisted !== tab.snapshots.length - 1) return;
    this.persist(tabId, tab, filePath, [snapshot]);
  }

  /**
   * Brings the record file of the tab's path in once: its snapshots go before those recorded in
   * memory, and those go to the file. A file that is missing counts as empty; one that cannot be
   * read counts as empty too but is only added to, never replaced.
   */
  merge(tabId: string, filePath: string): Promise<void> {
    const tab = this.tab(tabId);
    if (!this.store || tab.loadedFor === filePath) return tab.queue;
    const store = this.store;
    return this.enqueue(tab, async () => {
      if (tab.loadedFor === filePath || !this.tabs.has(tabId)) return;
      let text: string | null;
      let unreadable = false;
      try {
        text = await store.read(timelapseRecordName(filePath));
      } catch (error) {
        console.error('timelapse record unreadable:', messageText(error));
        text = null;
        unreadable = true;
      }
      const parsed = parseTimelapseRecord(text ?? '');
      if (parsed.damagedLines > 0) this.events.damagedLines(parsed.damagedLines);
      const recorded = tab.snapshots;
      tab.snapshots = [...parsed.snapshots, ...recorded];
      // Counted before the write goes out, so that snapshots taken meanwhile queue up behind it.
      tab.persisted = tab.snapshots.length;
      tab.loadedFor = filePath;
      // A file that is there but empty gets its header like a missing one; one that cannot be read
      // is only added to, and what is added starts on a line of its own.
      tab.fileExists = unreadable || (text !== null && text !== '');
      tab.endsMidLine = unreadable || parsed.endsMidLine;
      tab.writeFailed = false;
      if (parsed.snapshots.length > 0 || recorded.length > 0) this.events.changed(tabId);
      await this.write(tabId, tab, filePath, recorded);
    });
  }

  /** Forgets the tab's snapshots and deletes its record file; the path counts as merged. */
  clear(tabId: string, filePath: string | null): Promise<void> {
    const tab = this.tab(tabId);
    tab.snapshots = [];
    tab.persisted = 0;
    tab.loadedFor = filePath;
    tab.fileExists = false;
    tab.endsMidLine = false;
    tab.writeFailed = false;
    this.events.changed(tabId);
    const store = this.store;
    if (!store || filePath === null) return tab.queue;
    return this.enqueue(tab, async () => {
      try {
        await store.remove(timelapseRecordName(filePath));
      } catch {
        // A record that is already gone is what clearing wants.
      }
    });
  }

  /** A closed tab's recording is forgotten; its record file stays. */
  dropTab(tabId: string): void {
    this.tabs.delete(tabId);
  }

  private tab(tabId: string): TabRecording {
    let tab = this.tabs.get(tabId);
    if (!tab) {
      tab = newRecording();
      this.tabs.set(tabId, tab);
    }
    return tab;
  }

  private enqueue(tab: TabRecording, step: () => Promise<void>): Promise<void> {
    tab.queue = tab.queue.then(step, step);
    return tab.queue;
  }

  private persist(tabId: string, tab: TabRecording, filePath: string, snapshots: readonly TimelapseSnapshot[]): void {
    if (!this.store || tab.writeFailed) return;
    tab.persisted += snapshots.length;
    void this.enqueue(tab, () => this.write(tabId, tab, filePath, snapshots));
  }

  /** Appends the snapshots as lines in one write: a missing file starts with the header (alone when there is nothing to add). */
  private async write(tabId: string, tab: TabRecording, filePath: string, snapshots: readonly TimelapseSnapshot[]): Promise<void> {
    if (!this.store || tab.writeFailed || tab.loadedFor !== filePath) return;
    if (snapshots.length === 0 && tab.fileExists) return;
    const lines = snapshots.map(timelapseRecordLine).join('');
    const text = `${tab.endsMidLine ? '\n' : ''}${tab.fileExists ? '' : `${timelapseRecordHeader}\n`}${lines}`;
    try {
      await this.store.append(timelapseRecordName(filePath), text);
      tab.fileExists = true;
      tab.endsMidLine = false;
    } catch (error) {
      const message = messageText(error);
      console.error('timelapse record write failed:', message);
      tab.writeFailed = true;
      tab.paused = true;
      this.events.changed(tabId);
      this.events.recordingStopped(message);
    }
  }
}
