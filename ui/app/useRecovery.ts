import { useCallback, useEffect, useRef, useState } from 'react';
import type { NoticeKind } from '../chrome/noticeKind';
import type { DocumentTabs } from '../editor/documentTabs';
import { historyFromFileJson } from '../editor/historyFromFileJson';
import { RecoveryCopies, type RecoveredCopy } from '../editor/recoveryCopies';
import { hostRecoveryFolder } from '../editor/recoveryFolder';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { invoke, shell } from '../shell';
import { messageText } from '../shell/messageText';
import { pageRestartedAfterCrash } from '../shell/pageRestart';

/** How often the copies of tabs with unsaved changes are brought up to date. */
export const recoveryInterval = 2_000;

export interface RecoveryOptions {
  tabs: DocumentTabs;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
}

/** The path a recovered document is saved back to, once the host lets the page write it again. */
async function regrantedPath(copy: RecoveredCopy): Promise<string | null> {
  if (copy.filePath === null) return null;
  try {
    // Reading the document by its path lets the page save to it again after a new start; a file that
    // is gone or unreadable leaves the document untitled, to be saved where the user says.
    await invoke('agent_read_ulo', { path: copy.filePath });
    return copy.filePath;
  } catch {
    return null;
  }
}

/**
 * Inside the application, keeps a recovery copy of every tab with unsaved changes (at most every
 * two seconds) and, as the window starts, reopens the copies an earlier page or run left behind,
 * marked unsaved, with a notice that also says when the view was started again because its process
 * died. `discardAll` removes this window's copies when the user ends the
 * editor on purpose.
 */
export function useRecovery({ tabs, text, showNotice }: RecoveryOptions): { discardAll: () => Promise<void> } {
  const [copies] = useState(() =>
    shell().kind === 'host' ? new RecoveryCopies(hostRecoveryFolder(shell()), `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`) : null,
  );

  const latest = useRef({ tabs, text, showNotice });
  useEffect(() => {
    latest.current = { tabs, text, showNotice };
  });

  useEffect(() => {
    if (copies === null) return;
    let mounted = true;
    let timer: ReturnType<typeof setInterval> | undefined;
    void (async () => {
      try {
        let reopened = 0;
        for (const copy of await copies.takeLeftCopies()) {
          const history = historyFromFileJson(copy.record);
          if (history === null) continue;
          const filePath = await regrantedPath(copy);
          if (!mounted) return;
          copies.adopt(latest.current.tabs.openRecoveredTab(history, copy.title, filePath), copy, history.revision);
          reopened++;
        }
        const { text, showNotice } = latest.current;
        if (pageRestartedAfterCrash()) showNotice(text['notice.viewRestarted'](reopened));
        else if (reopened > 0) showNotice(text['notice.documentsRecovered'](reopened));
      } catch (error) {
        console.error('recovery copies cannot be read:', messageText(error));
      }
      if (mounted) timer = setInterval(() => void copies.sync(latest.current.tabs.tabs), recoveryInterval);
    })();
    return () => {
      mounted = false;
      clearInterval(timer);
    };
  }, [copies]);

  const discardAll = useCallback(async () => {
    await copies?.discardAll();
  }, [copies]);
  return { discardAll };
}
