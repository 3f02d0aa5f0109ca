import { ChevronRight, Diamond } from 'lucide-react';
import { useUiText } from '../editor/uiLanguage';
import styles from './PartBreadcrumb.module.css';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';

export interface PartBreadcrumbProps {
  rootTitle: string;
  /** The entered parts' names, outermost first. */
  path: readonly string[];
  /** Leaves to that level: 0 is the root document. */
  onLeave: (level: number) => void;
}

/** Where the user is among nested parts, with a button back to each level above; nothing at the root. */
export const PartBreadcrumb = memoWithLatestHandlers(function PartBreadcrumb({ rootTitle, path, onLeave }: PartBreadcrumbProps) {
  const text = useUiText();
  if (path.length === 0) return null;
  return (
    <nav className={styles.crumbs} aria-label={text['part.breadcrumbAria']}>
      <button type="button" className={styles.step} title={text['part.leaveTo'](rootTitle)} onClick={() => onLeave(0)}>
        {rootTitle}
      </button>
      {path.map((name, index) => (
        <span key={index} className={styles.current}>
          <ChevronRight size={12} className={styles.separator} aria-hidden="true" />
          {index === path.length - 1 ? (
            <span className={styles.current} aria-current="location">
              <Diamond size={12} aria-hidden="true" />
              {name}
            </span>
          ) : (
            <button type="button" className={styles.step} title={text['part.leaveTo'](name)} onClick={() => onLeave(index + 1)}>
              <Diamond size={12} aria-hidden="true" />
              {name}
            </button>
          )}
        </span>
      ))}
      <span className={styles.hint}>
        {text['part.leaveHint']}
        <kbd className={styles.key}>Esc</kbd>
      </span>
    </nav>
  );
});
