import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import type { NoticeKind } from '../chrome/noticeKind';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOApi } from '../editor/fileIO';
import { useTimelapseRecorder } from '../editor/useTimelapseRecorder';
import { TimelapseDialog, type TimelapseExportOptions, type TimelapseFormat } from '../dialogs/TimelapseDialog';
import { documentTitle } from '../io/documentPath';
import { canEncodeMp4, encodeTimelapseMp4 } from '../io/encodeTimelapseMp4';
import { encodeTimelapseGif } from '../io/encodeTimelapseGif';
import { pickTimelapseFrames } from '../io/pickTimelapseFrames';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { shell } from '../shell';
import { messageText } from '../shell/messageText';

export interface TimelapseInput {
  editor: EditorApi;
  tabs: DocumentTabs;
  fileIO: FileIOApi;
  /** The setting that turns recording on. */
  recordEnabled: boolean;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
}

export interface TimelapseControl {
  open: () => void;
  /** The dialog, while it is open. */
  dialog: ReactNode;
  dialogOpen: boolean;
}

/**
 * The window's time-lapse: the recorder over the active tab, the dialog the File menu opens, and
 * its exports with their notices. Whether this web view can encode H.264 is asked once, when the
 * dialog first opens.
 */
export function useTimelapse({ editor, tabs, fileIO, recordEnabled, text, showNotice }: TimelapseInput): TimelapseControl {
  const recording = useTimelapseRecorder({
    editor: editor.editor,
    getFrameId: () => editor.activeFrameId,
    enabled: recordEnabled,
    activeTabId: tabs.activeTabId,
    filePath: tabs.activeTab.filePath,
    onDamagedLines: (count) => showNotice(text['timelapse.damagedLines'](count), 'error'),
    onRecordingStopped: (message) => showNotice(text['timelapse.recordStopped'](message), 'error'),
  });
  const [open, setOpen] = useState(false);
  const [canMp4, setCanMp4] = useState<boolean | null>(null);
  const [exporting, setExporting] = useState<TimelapseFormat | null>(null);
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);

  // Asking starts the web view's media framework and its encoders, which then stay in the page's
  // process: the question waits for the first time the dialog opens.
  const mp4Asked = useRef(false);
  useEffect(() => {
    if (!open || mp4Asked.current) return;
    mp4Asked.current = true;
    void canEncodeMp4().then(setCanMp4);
  }, [open]);

  // A closed tab's recording goes with it.
  const tabIds = tabs.tabs.map((tab) => tab.id).join('\n');
  const { dropTab } = recording;
  const knownTabs = useRef(tabIds);
  useEffect(() => {
    const kept = new Set(tabIds.split('\n'));
    for (const id of knownTabs.current.split('\n')) if (!kept.has(id)) dropTab(id);
    knownTabs.current = tabIds;
  }, [tabIds, dropTab]);

  const { snapshots } = recording;
  const title = tabs.activeTab.title;
  const exportTimelapse = useCallback(
    async (format: TimelapseFormat, options: TimelapseExportOptions) => {
      if (snapshots.length === 0) return;
      // The list grows while the user or an agent keeps editing; the export takes it as it is now.
      const taken = snapshots.slice();
      const indices = pickTimelapseFrames(taken.length, options.targetSec, options.fps);
      setExporting(format);
      setProgress({ done: 0, total: indices.length });
      const onProgress = (done: number, total: number) => setProgress({ done, total });
      try {
        const bytes =
          format === 'mp4'
            ? await encodeTimelapseMp4(taken, indices, options.fps, options.scale, options.background, onProgress)
            : await encodeTimelapseGif(taken, indices, options.fps, options.scale, onProgress);
        const written = await fileIO.exportTimelapseVideo(bytes, format, `${documentTitle(title)}-timelapse.${format}`);
        if (written.status === 'done') showNotice(text['timelapse.exported']);
        else if (written.status === 'failed') showNotice(text['timelapse.exportFailed'], 'error');
      } catch (error) {
        console.error('timelapse export failed:', messageText(error));
        showNotice(text['timelapse.exportFailed'], 'error');
      } finally {
        setExporting(null);
        setProgress(null);
      }
    },
    [snapshots, fileIO, title, text, showNotice],
  );

  const dialog = open && (
    <TimelapseDialog
      snapshots={snapshots}
      paused={recording.paused}
      recordEnabled={recordEnabled}
      canExport={shell().kind !== 'browser'}
      canMp4={canMp4}
      exporting={exporting}
      progress={progress}
      onTogglePaused={recording.setPaused}
      onClear={() => void recording.clear()}
      onExport={(format, options) => void exportTimelapse(format, options)}
      onClose={() => setOpen(false)}
    />
  );
  return { open: useCallback(() => setOpen(true), []), dialog, dialogOpen: open };
}
