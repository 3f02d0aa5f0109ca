import { useEffect } from 'react';
import { useSettings } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import styles from './EditorRoot.module.css';
import { applyRootElementSettings } from './rootElementSettings';
import { useCloseRequest } from './useCloseRequest';

/**
 * The editor's window: for now its frame, with the tab strip and an empty stage. It styles the page
 * from the settings and, inside the application, writes pending settings before the window closes.
 */
export function EditorRoot() {
  const text = useUiText();
  const { settings, flushSettings } = useSettings();

  useEffect(() => applyRootElementSettings(document.documentElement, settings), [settings]);
  useCloseRequest(flushSettings);

  return (
    <div className={styles.editorRoot} data-editor-root="">
      <div role="tablist" aria-label={text['tab.listAria']} className={styles.tabBar} />
      <main className={styles.stage} />
    </div>
  );
}
