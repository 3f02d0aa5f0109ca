import { useEffect, useState, useSyncExternalStore } from 'react';
import type { UiTextTable } from '../resources/uiTextCatalog';
import styles from './ExportProgressBar.module.css';
import type { ExportProgress } from './exportProgress';

/** An export shorter than this shows no progress at all. */
export const progressDelayMs = 1000;

/** The running export's or save's progress, shown once it has run for a second. */
export function ExportProgressBar({ progress, text }: { progress: ExportProgress; text: UiTextTable }) {
  const state = useSyncExternalStore(progress.subscribe, progress.current);
  const running = state !== null;
  const [due, setDue] = useState(false);
  useEffect(() => {
    if (!running) return;
    const timer = setTimeout(() => setDue(true), progressDelayMs);
    return () => {
      clearTimeout(timer);
      setDue(false);
    };
  }, [running]);
  if (!state || !due) return null;
  return (
    <div className={styles.bar} role="status" data-export-progress={`${state.done}/${state.total}`} data-progress-kind={state.kind}>
      <span>
        {state.kind === 'save'
          ? text['notice.saveProgress'](Math.floor((100 * state.done) / Math.max(1, state.total)))
          : text['notice.exportProgress'](state.done, state.total)}
      </span>
      <progress max={state.total} value={state.done} />
    </div>
  );
}
