import { useCallback, useEffect, useRef, useState } from 'react';
import { translateOpError } from '../io/translateOpError';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { NoticeKind } from '../chrome/noticeKind';

/** How long a notice stays in the status bar. */
export const noticeDurationMs = 5_000;

/** The status bar's one notice; `seq` counts every notice shown, so the same text twice is new. */
export interface Notice {
  text: string;
  kind: NoticeKind;
  seq: number;
}

export interface NoticeChannel {
  notice: Notice | null;
  showNotice: (text: string, kind?: NoticeKind) => void;
  /** An operation's failure, in the user's words, as an error notice. */
  showOpError: (message: string) => void;
}

/**
 * The notice channel of the window: each notice replaces the one shown and stays 5 seconds from
 * the moment it came, however many came before it.
 */
export function useNotices(texts: UiTextTable): NoticeChannel {
  const [notice, setNotice] = useState<Notice | null>(null);
  const seq = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const showNotice = useCallback((text: string, kind: NoticeKind = 'info') => {
    seq.current++;
    setNotice({ text, kind, seq: seq.current });
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setNotice(null), noticeDurationMs);
  }, []);

  const latestTexts = useRef(texts);
  useEffect(() => {
    latestTexts.current = texts;
  });
  const showOpError = useCallback(
    (message: string) => showNotice(translateOpError(message, latestTexts.current), 'error'),
    [showNotice],
  );

  useEffect(() => () => clearTimeout(timer.current), []);
  return { notice, showNotice, showOpError };
}
