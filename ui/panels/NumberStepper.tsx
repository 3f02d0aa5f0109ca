import type { ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import styles from './NumberStepper.module.css';
import { stepNumber } from './stepNumber';

export interface NumberStepperProps {
  value: number;
  min?: number;
  max?: number;
  step?: number;
  unit?: ReactNode;
  format?: (value: number) => ReactNode;
  size?: 'md' | 'sm';
  decrementLabel?: string;
  incrementLabel?: string;
  onChange: (value: number) => void;
}

/** A number between a minus and a plus button, each moving it a step within its bounds. */
export function NumberStepper({
  value,
  min = -Infinity,
  max = Infinity,
  step = 1,
  unit,
  format,
  size = 'md',
  decrementLabel = 'Decrease',
  incrementLabel = 'Increase',
  onChange,
}: NumberStepperProps) {
  return (
    <div className={classNames(styles.stepper, size === 'sm' && styles.sm)}>
      <button
        type="button"
        className={styles.button}
        aria-label={decrementLabel}
        disabled={value <= min}
        onClick={() => onChange(stepNumber(value, -step, min, max))}
      >
        −
      </button>
      <span className={styles.value}>
        {format ? format(value) : value}
        {unit !== undefined && <span className={styles.unit}>{unit}</span>}
      </span>
      <button
        type="button"
        className={styles.button}
        aria-label={incrementLabel}
        disabled={value >= max}
        onClick={() => onChange(stepNumber(value, step, min, max))}
      >
        ＋
      </button>
    </div>
  );
}
