import { useEffect, useRef, useState } from 'react';
import type { PaletteImportResult } from '../editor/paletteImports';
import { useUiText } from '../editor/uiLanguage';
import { lospecHost } from '../io/lospecSlug';
import { FormDialog } from './FormDialog';
import styles from './paletteDialogs.module.css';

export interface LospecImportDialogProps {
  /** Downloads the palette the text names and adds its new colours, unless the dialog closed first. */
  onImport: (input: string, calledOff: AbortSignal) => Promise<PaletteImportResult>;
  /** The palette arrived; the dialog is done. */
  onImported: (title: string) => void;
  onClose: () => void;
}

/**
 * Takes a palette from the palette site by its page's address or its slug. While the download runs
 * the dialog waits and a second Import does nothing; a failure stays in the dialog with its reason.
 */
export function LospecImportDialog({ onImport, onImported, onClose }: LospecImportDialogProps) {
  const text = useUiText();
  const [input, setInput] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // Closing the dialog calls off a download under way: its palette is not added.
  const closing = useRef(new AbortController());
  useEffect(() => {
    const controller = new AbortController();
    closing.current = controller;
    return () => controller.abort();
  }, []);

  const submit = async () => {
    if (input.trim() === '' || busy) return;
    setBusy(true);
    setError(null);
    try {
      const result = await onImport(input, closing.current.signal);
      if (closing.current.signal.aborted) return;
      if ('error' in result) setError(result.error);
      else onImported(result.title);
    } finally {
      setBusy(false);
    }
  };

  return (
    <FormDialog
      title={text['palette.lospecTitle']}
      width={400}
      confirmLabel={busy ? text['palette.lospecBusy'] : text['palette.import']}
      busy={busy}
      onConfirm={() => void submit()}
      onClose={onClose}
    >
      <div className={styles.form}>
        <span className={styles.hint}>{text['palette.lospecDialogHint']}</span>
        <input
          autoFocus
          className={`${styles.field} ${styles.wideField}`}
          aria-label={text['palette.lospecTitle']}
          spellCheck={false}
          placeholder={`https://${lospecHost}/palette-list/…`}
          value={input}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            void submit();
          }}
        />
        {error !== null && (
          <span className={styles.error} role="alert">
            {error}
          </span>
        )}
      </div>
    </FormDialog>
  );
}
