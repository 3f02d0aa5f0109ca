import type { ReactNode } from 'react';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import form from './dialogForm.module.css';

/** One option of a choice row. */
export interface RowChoice<Value> {
  value: Value;
  label: string;
  disabled?: boolean;
  title?: string;
}

export interface ChoiceRowProps<Value> {
  label: string;
  chosen: Value;
  choices: readonly RowChoice<Value>[];
  onChoose: (value: Value) => void;
  /** Shown under the buttons. */
  note?: ReactNode;
}

/** A labelled row of buttons of which one is chosen: the export dialogs' way of offering a few values. */
export function ChoiceRow<Value extends string | number | null>({ label, chosen, choices, onChoose, note }: ChoiceRowProps<Value>) {
  return (
    <div className={form.section}>
      <span className={form.label}>{label}</span>
      <SegmentedControl aria-label={label}>
        {choices.map((choice) => (
          <SegmentButton
            key={String(choice.value)}
            active={choice.value === chosen}
            disabled={choice.disabled}
            title={choice.title}
            onClick={() => onChoose(choice.value)}
          >
            {choice.label}
          </SegmentButton>
        ))}
      </SegmentedControl>
      {note && <span className={form.note}>{note}</span>}
    </div>
  );
}

/** The four export scales as choices. */
export const scaleChoices = [1, 2, 4, 8].map((scale) => ({ value: scale, label: `${scale}x` })) as RowChoice<1 | 2 | 4 | 8>[];
