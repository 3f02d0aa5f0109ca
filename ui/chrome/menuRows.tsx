import type { HTMLAttributes, ReactNode } from 'react';
import styles from '../resources/widgets/contextMenu.module.css';
import { classNames } from './classNames';

/*
 * The rows every menu of the window is drawn with: the in-window menu bar's dropdowns and the
 * context menu.
 */

export interface MenuSurfaceProps extends HTMLAttributes<HTMLDivElement> {
  variant?: 'soft' | 'pixel';
}

/** The popup that holds a menu's rows. */
export function MenuSurface({ variant = 'soft', className, children, ...rest }: MenuSurfaceProps) {
  return (
    <div role="menu" className={classNames(styles.menu, variant === 'pixel' && styles.pixel, className)} {...rest}>
      {children}
    </div>
  );
}

/** The tick of a checked row. */
export function CheckMark({ className }: { className?: string }) {
  return (
    <svg className={className} viewBox="0 0 24 24" fill="none" aria-hidden="true">
      <path
        d="M5 12.5 9 16.5 19 6.5"
        stroke="currentColor"
        strokeWidth={2.6}
        strokeLinecap="square"
        strokeLinejoin="miter"
      />
    </svg>
  );
}

export interface MenuRowProps {
  icon?: ReactNode;
  /** The shortcut shown at the row's end. */
  kbd?: string;
  checked?: boolean;
  danger?: boolean;
  active?: boolean;
  disabled?: boolean;
  onClick?: () => void;
  /** The row's id in its menu, kept on the element so that tests and tools can find the row. */
  rowId?: string;
  children: ReactNode;
}

/** One action of a menu: a tick or an icon, the label and the shortcut. */
export function MenuRow({ icon, kbd, checked = false, danger = false, active = false, disabled, onClick, rowId, children }: MenuRowProps) {
  const lead = checked ? <CheckMark className={styles.check} /> : icon && <span className={styles.lead}>{icon}</span>;
  return (
    <button
      type="button"
      role="menuitem"
      className={classNames(styles.item, danger && styles.danger)}
      data-active={active}
      data-menu-row={rowId}
      disabled={disabled}
      onClick={onClick}
    >
      {lead}
      <span className={styles.label}>{children}</span>
      {kbd && <span className={styles.kbd}>{kbd}</span>}
    </button>
  );
}

export function MenuSeparator() {
  return <div role="separator" className={styles.sep} />;
}

/** A caption over a group of rows. */
export function MenuLabel({ children }: { children: ReactNode }) {
  return <div className={styles.menuLabel}>{children}</div>;
}
