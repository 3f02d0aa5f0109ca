import type { ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import styles from '../resources/widgets/panel.module.css';

export interface PanelProps {
  title?: ReactNode;
  /** Shown only on floating panels. */
  icon?: ReactNode;
  count?: ReactNode;
  actions?: ReactNode;
  footer?: ReactNode;
  variant?: 'dock' | 'floating';
  sunken?: boolean;
  padded?: boolean;
  className?: string;
  bodyClassName?: string;
  children?: ReactNode;
}

function given(value: ReactNode): boolean {
  return value !== undefined && value !== null && value !== false;
}

/** The frame of a panel: an optional header (icon, title, count, actions), the body and a footer. */
export function Panel({
  title,
  icon,
  count,
  actions,
  footer,
  variant = 'dock',
  sunken = false,
  padded = true,
  className,
  bodyClassName,
  children,
}: PanelProps) {
  const showIcon = variant === 'floating' && given(icon);
  const hasHead = given(title) || given(count) || given(actions) || showIcon;
  return (
    <section
      className={classNames(
        styles.panel,
        variant === 'dock' ? styles.dock : styles.floating,
        sunken && styles.sunken,
        className,
      )}
    >
      {hasHead && (
        <header className={styles.head}>
          {showIcon && <span className={styles.icon}>{icon}</span>}
          {given(title) && <span className={styles.title}>{title}</span>}
          {given(count) && <span className={styles.count}>{count}</span>}
          {given(actions) && <span className={styles.actions}>{actions}</span>}
        </header>
      )}
      <div
        className={classNames(
          styles.body,
          padded && styles.bodyPadded,
          padded && variant === 'dock' && styles.column,
          bodyClassName,
        )}
      >
        {children}
      </div>
      {given(footer) && <footer className={styles.foot}>{footer}</footer>}
    </section>
  );
}
