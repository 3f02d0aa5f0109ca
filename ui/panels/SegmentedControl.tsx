import type { ButtonHTMLAttributes, HTMLAttributes, Ref } from 'react';
import { classNames } from '../chrome/classNames';
import styles from './SegmentedControl.module.css';

/** A row of buttons of which one is chosen. */
export function SegmentedControl({ className, children, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div role="group" className={classNames(styles.group, className)} {...rest}>
      {children}
    </div>
  );
}

export interface SegmentButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  active?: boolean;
  /** The compact, icon-only look. */
  icon?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

export function SegmentButton({ active = false, icon = false, className, children, ...rest }: SegmentButtonProps) {
  return (
    <button
      type="button"
      className={classNames(styles.segment, icon && styles.icon, className)}
      data-active={active}
      aria-pressed={active}
      {...rest}
    >
      {children}
    </button>
  );
}
