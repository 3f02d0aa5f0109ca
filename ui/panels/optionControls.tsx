import type { ButtonHTMLAttributes, ReactNode } from 'react';
import type { OptionGroupId } from './toolOptionGroups';
import styles from './ToolOptionsBar.module.css';
import { SegmentButton, SegmentedControl } from './SegmentedControl';

/** One option group of the bar, marked with the option it sets, with an optional label before it. */
export function OptionGroupBox({ option, label, children }: { option: OptionGroupId; label?: string; children: ReactNode }) {
  return (
    <div className={styles.group} data-option={option}>
      {label !== undefined && <span className={styles.label}>{label}</span>}
      {children}
    </div>
  );
}

export interface ToggleOptionProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'onChange'> {
  pressed: boolean;
  onChange: (on: boolean) => void;
}

/** An on/off button that shows its state as pressed. */
export function ToggleOption({ pressed, onChange, children, ...rest }: ToggleOptionProps) {
  return (
    <button type="button" className={styles.toggle} aria-pressed={pressed} onClick={() => onChange(!pressed)} {...rest}>
      {children}
    </button>
  );
}

/** One choice of a segmented option group. */
export interface Choice<Value> {
  value: Value;
  label: ReactNode;
  title?: string;
  /** Names an icon-only choice for assistive technology. */
  ariaLabel?: string;
  disabled?: boolean;
}

/** A segmented group of which one choice is shown as chosen. */
export function ChoiceGroup<Value>({
  ariaLabel,
  choices,
  chosen,
  icon = false,
  onChoose,
}: {
  ariaLabel: string;
  choices: readonly Choice<Value>[];
  chosen: Value | null;
  icon?: boolean;
  onChoose: (value: Value) => void;
}) {
  return (
    <SegmentedControl aria-label={ariaLabel}>
      {choices.map((choice, index) => (
        <SegmentButton
          key={index}
          icon={icon}
          active={choice.value === chosen}
          title={choice.title}
          aria-label={choice.ariaLabel}
          disabled={choice.disabled}
          onClick={() => onChoose(choice.value)}
        >
          {choice.label}
        </SegmentButton>
      ))}
    </SegmentedControl>
  );
}
