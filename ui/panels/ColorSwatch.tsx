import type { ButtonHTMLAttributes, CSSProperties } from 'react';
import { classNames } from '../chrome/classNames';
import styles from './ColorSwatch.module.css';

export interface ColorSwatchProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  /** A CSS colour text. */
  color?: string;
  /** Width and height in px. */
  size?: number;
  selected?: boolean;
  /** Shows the empty (transparent) colour: the checkerboard alone. */
  transparent?: boolean;
  style?: CSSProperties;
}

/** A colour as a small square over the checkerboard, so that a translucent colour shows as such. */
export function ColorSwatch({
  color,
  size = 24,
  selected = false,
  transparent = false,
  className,
  style,
  ...rest
}: ColorSwatchProps) {
  const name = transparent ? 'Transparent' : color;
  return (
    <button
      type="button"
      className={classNames('checker', styles.swatch, className)}
      data-selected={selected}
      aria-label={name}
      title={name}
      style={{ width: size, height: size, ...style }}
      {...rest}
    >
      {!transparent && color && <span className={styles.fill} style={{ background: color }} />}
    </button>
  );
}
