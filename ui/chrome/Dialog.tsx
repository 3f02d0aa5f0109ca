import { useRef, type ReactNode } from 'react';
import styles from '../resources/widgets/dialog.module.css';
import { classNames } from './classNames';
import { useEscapeLayer } from './useEscapeLayer';

export interface DialogProps {
  title: ReactNode;
  icon?: ReactNode;
  onDismiss: () => void;
  /** The panel's width in px. */
  width?: number;
  /** Whether a click on the dimmed surround dismisses the dialog. */
  dismissOnScrim?: boolean;
  role?: 'dialog' | 'alertdialog';
  titleHidden?: boolean;
  footer?: ReactNode;
  footerLayout?: 'row' | 'stack';
  className?: string;
  children?: ReactNode;
}

/**
 * The modal dialog frame: a dimmed surround over the whole window with the panel in its middle.
 * Escape dismisses the topmost dialog and reaches nothing else; the surround shields the stage,
 * so a press on it never counts as a press outside the canvas.
 */
export function Dialog({
  title,
  icon,
  onDismiss,
  width = 420,
  dismissOnScrim = true,
  role = 'dialog',
  titleHidden = false,
  footer,
  footerLayout = 'row',
  className,
  children,
}: DialogProps) {
  useEscapeLayer(onDismiss);
  // Only a click that also began on the surround dismisses: a drag out of a text field does not.
  const pressedOnScrim = useRef(false);
  const hasBody = children !== undefined && children !== null && children !== false;
  return (
    <div
      className={styles.scrim}
      data-commit-shield=""
      onPointerDown={(event) => {
        pressedOnScrim.current = event.target === event.currentTarget;
      }}
      onClick={(event) => {
        if (dismissOnScrim && pressedOnScrim.current && event.target === event.currentTarget) onDismiss();
      }}
    >
      <div
        className={classNames(styles.dialog, className)}
        role={role}
        aria-modal="true"
        aria-label={typeof title === 'string' ? title : undefined}
        style={{ width }}
      >
        {!titleHidden && (
          <div className={styles.head}>
            {icon && <span className={styles.icon}>{icon}</span>}
            <h2 className={styles.title}>{title}</h2>
          </div>
        )}
        {hasBody && <div className={styles.body}>{children}</div>}
        {footer && (
          <div className={classNames(styles.actions, footerLayout === 'stack' && styles.stack)}>{footer}</div>
        )}
      </div>
    </div>
  );
}
