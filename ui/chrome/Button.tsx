import type { ButtonHTMLAttributes, ReactNode, Ref } from 'react';
import styles from '../resources/widgets/button.module.css';
import { classNames } from './classNames';

export type ButtonVariant = 'primary' | 'secondary' | 'ghost' | 'danger' | 'danger-outline' | 'ai';
export type ButtonSize = 'md' | 'sm' | 'xs' | 'lg';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** The hard-shadowed "pixel" look. */
  pixel?: boolean;
  /** As wide as its container. */
  block?: boolean;
  iconLeft?: ReactNode;
  iconRight?: ReactNode;
  ref?: Ref<HTMLButtonElement>;
}

const variantClasses = new Map<ButtonVariant, string>([
  ['primary', styles.primary],
  ['secondary', styles.secondary],
  ['ghost', styles.ghost],
  ['danger', styles.danger],
  ['danger-outline', styles.dangerOutline],
  ['ai', styles.ai],
]);

const sizeClasses = new Map<ButtonSize, string | undefined>([
  ['md', undefined],
  ['sm', styles.sm],
  ['xs', styles.xs],
  ['lg', styles.lg],
]);

/** The button of every dialog and panel. */
export function Button({
  variant = 'primary',
  size = 'md',
  pixel = false,
  block = false,
  iconLeft,
  iconRight,
  className,
  children,
  type = 'button',
  ...rest
}: ButtonProps) {
  return (
    <button
      type={type}
      className={classNames(
        styles.btn,
        variantClasses.get(variant),
        sizeClasses.get(size),
        pixel && styles.pixel,
        block && styles.block,
        className,
      )}
      {...rest}
    >
      {iconLeft}
      {children !== undefined && children !== null && <span>{children}</span>}
      {iconRight}
    </button>
  );
}
