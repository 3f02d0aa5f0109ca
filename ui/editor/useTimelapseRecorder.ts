import { useEffect, useMemo, useReducer, useRef, useState } from 'react';
import type { History } from '../core/document/history';
import { timelapseSnapshotOf, type TimelapseSnapshot } from '../io/timelapseSnapshot';
import { shell } from '../shell';
import { shellTimelapseRecordStore } from './timelapseRecordStore';
import { TimelapseRecorder } from './timelapseRecorder';

export interface TimelapseRecorderInput {
  /** The active tab's history; the recorder listens to its recorded changes. */
  editor: History;
  /** The frame being edited, read when a change is recorded. */
  getFrameId: () => string;
  /** The setting that turns recording on. */
  enabled: boolean;
  activeTabId: string;
  /** The active tab's file, whose record file is kept in step; null for a document never saved. */
  filePath: string | null;
  /** A record file held lines that are not snapshots: they were skipped. */
  onDamagedLines: (count: number) => void;
  /** A record file could not be written: the tab's recording has stopped. */
  onRecordingStopped: (message: string) => void;
}

export interface TimelapseRecording {
  /** The active tab's snapshots, oldest first. */
  snapshots: readonly TimelapseSnapshot[];
  paused: boolean;
  setPaused: (paused: boolean) => void;
  /** Forgets the active tab's snapshots and deletes its record file. */
  clear: () => Promise<void>;
  /** Forgets a closed tab's recording. */
  dropTab: (tabId: string) => void;
}

/**
 * The window's time-lapse recorder: after each recorded change of the active tab's document it
 * snapshots the frame being edited, and keeps the snapshots of a saved document in its record file.
 * Inside the application each tab's record file is merged in when the tab or its path comes up; in a
 * plain browser recordings stay in memory.
 */
export function useTimelapseRecorder(input: TimelapseRecorderInput): TimelapseRecording {
  const { editor, activeTabId, filePath } = input;
  const [, changed] = useReducer((count: number) => count + 1, 0);
  const latest = useRef(input);
  useEffect(() => {
    latest.current = input;
  });
  const [recorder] = useState(() => {
    const port = shell();
    return new TimelapseRecorder(port.kind === 'browser' ? null : shellTimelapseRecordStore(port));
  });
  const { onDamagedLines, onRecordingStopped } = input;
  useEffect(() => {
    recorder.listen({ changed, damagedLines: onDamagedLines, recordingStopped: onRecordingStopped });
  }, [recorder, onDamagedLines, onRecordingStopped]);

  useEffect(() => {
    editor.setOnRecord(() => {
      const now = latest.current;
      if (!now.enabled) return;
      recorder.record(activeTabId, timelapseSnapshotOf(editor.doc, now.getFrameId(), Date.now()), now.filePath);
    });
    return () => editor.setOnRecord(null);
  }, [editor, activeTabId, recorder]);

  useEffect(() => {
    if (filePath !== null) void recorder.merge(activeTabId, filePath);
  }, [recorder, activeTabId, filePath]);

  const actions = useMemo(
    () => ({
      setPaused: (paused: boolean) => recorder.setPaused(activeTabId, paused),
      clear: () => recorder.clear(activeTabId, latest.current.filePath),
      dropTab: (tabId: string) => recorder.dropTab(tabId),
    }),
    [recorder, activeTabId],
  );
  return { snapshots: recorder.snapshots(activeTabId), paused: recorder.paused(activeTabId), ...actions };
}
