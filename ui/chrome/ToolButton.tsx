import type { ButtonHTMLAttributes, Ref } from 'react';
import { classNames } from './classNames';
import styles from './ToolButton.module.css';

export interface ToolButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  active?: boolean;
  /** The shortcut shown after the icon. */
  kbd?: string;
  label: string;
  /** Only the icon, in a square button. */
  iconOnly?: boolean;
  /** A tooltip of the window names it already: no system tip beside it. */
  tipped?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

/** A button of the tool rail: pressed while its tool is active, named by its label. */
export function ToolButton({ active = false, kbd, label, iconOnly = false, tipped = false, className, children, ...rest }: ToolButtonProps) {
  return (
    <button
      type="button"
      className={classNames(styles.toolButton, iconOnly && styles.iconOnly, className)}
      data-active={active}
      aria-pressed={active}
      aria-label={label}
      title={tipped ? undefined : label}
      {...rest}
    >
      {children}
      {kbd && <span className={styles.kbd}>{kbd}</span>}
    </button>
  );
}
