import type { CSSProperties, InputHTMLAttributes } from 'react';
import { classNames } from '../chrome/classNames';
import styles from './Slider.module.css';
import { sliderFillPercent } from './sliderFill';

export interface SliderProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'min' | 'max' | 'step' | 'type'> {
  value: number;
  min?: number;
  max?: number;
  step?: number;
  onValueChange?: (value: number) => void;
  style?: CSSProperties;
}

/**
 * A range input whose track is filled from its start up to the value. A caller can paint its own
 * fill through the `--track-fill` variable in `style`.
 */
export function Slider({ value, min = 0, max = 100, step = 1, onValueChange, className, style, onChange, ...rest }: SliderProps) {
  const percent = sliderFillPercent(value, min, max);
  const fill = `linear-gradient(to right, var(--accent) ${percent}%, var(--gray-200) ${percent}%)`;
  return (
    <input
      type="range"
      className={classNames(styles.slider, className)}
      value={value}
      min={min}
      max={max}
      step={step}
      style={{ '--track-fill': fill, ...style } as CSSProperties}
      onChange={(event) => {
        onChange?.(event);
        onValueChange?.(Number(event.target.value));
      }}
      {...rest}
    />
  );
}
