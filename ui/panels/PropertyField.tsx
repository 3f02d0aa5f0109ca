import { useLayoutEffect, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import { evaluateFieldExpression } from './evaluateFieldExpression';
import { formatFieldValue, roundToPrecision } from './fieldValueRounding';
import styles from './PropertyField.module.css';

/** How a value reached `onCommit`: continuous while the label is being scrubbed. */
export interface PropertyCommitOptions {
  continuous: true;
}

export interface PropertyFieldProps {
  /** Dragged sideways to scrub the value. */
  label?: string;
  value: number;
  unit?: string;
  /** Decimals shown and kept; 0 keeps integers. */
  precision?: number;
  readOnly?: boolean;
  /** Marks the value as an average ("~") rather than an exact figure. */
  approx?: boolean;
  /** The 100 % value of entries like "150%"; without it such entries are refused. */
  percentBase?: number;
  step?: number;
  title?: string;
  ariaLabel?: string;
  onCommit: (value: number, options?: PropertyCommitOptions) => void;
  onScrubStart?: () => void;
  /** The label was let go after a scrub. */
  onScrubEnd?: () => void;
}

/** Pointer travel, in screen pixels, of one step while scrubbing. */
const pixelsPerScrubStep = 4;
/** Shift makes arrow keys and scrubbing move this many steps at once. */
const shiftStepFactor = 8;

/**
 * A numeric property: typing accepts plain numbers, entries relative to the current value ("+4",
 * "*2") and percentages; Enter or leaving the field commits, Escape drops the entry; the arrow keys
 * step; dragging the label scrubs.
 */
export function PropertyField({
  label,
  value,
  unit,
  precision = 0,
  readOnly = false,
  approx = false,
  percentBase,
  step = 1,
  title,
  ariaLabel,
  onCommit,
  onScrubStart,
  onScrubEnd,
}: PropertyFieldProps) {
  const [typed, setTyped] = useState<string | null>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  // Enter and Escape have already settled the entry, so the blur they cause must not commit it again.
  const skipNextBlur = useRef(false);
  const selectAllPending = useRef(false);
  // A click that focuses the field must not put the caret where the button is let go: some web views
  // do so on release, after the text was selected, and typing would then add to the old value.
  const keepSelectionOnRelease = useRef(false);
  const scrub = useRef<{ pointerX: number; startValue: number } | null>(null);
  const latestValue = useRef(value);
  useLayoutEffect(() => {
    latestValue.current = value;
  });
  useLayoutEffect(() => {
    if (!selectAllPending.current) return;
    selectAllPending.current = false;
    inputRef.current?.select();
  }, [typed]);

  const formatted = formatFieldValue(value, precision);
  const shown = typed ?? (approx ? `~${formatted}` : formatted);

  const commitText = (text: string) => {
    setTyped(null);
    const result = evaluateFieldExpression(text, value, { percentBase });
    if (result === null) return;
    const rounded = roundToPrecision(result, precision);
    if (rounded !== roundToPrecision(value, precision)) onCommit(rounded);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      skipNextBlur.current = true;
      if (event.key === 'Enter' && typed !== null) commitText(typed);
      else setTyped(null);
      event.currentTarget.blur();
    } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      setTyped(null);
      const direction = event.key === 'ArrowUp' ? 1 : -1;
      const amount = step * (event.shiftKey ? shiftStepFactor : 1);
      onCommit(roundToPrecision(value + direction * amount, precision));
    }
  };

  const onLabelPointerDown = (event: PointerEvent<HTMLSpanElement>) => {
    if (event.button !== 0 || readOnly) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    scrub.current = { pointerX: event.clientX, startValue: value };
    onScrubStart?.();
  };
  const onLabelPointerMove = (event: PointerEvent<HTMLSpanElement>) => {
    const start = scrub.current;
    if (!start) return;
    const steps = Math.round((event.clientX - start.pointerX) / pixelsPerScrubStep);
    const amount = step * (event.shiftKey ? shiftStepFactor : 1);
    const candidate = roundToPrecision(start.startValue + steps * amount, precision);
    if (candidate !== latestValue.current) onCommit(candidate, { continuous: true });
  };
  const endScrub = () => {
    if (!scrub.current) return;
    scrub.current = null;
    onScrubEnd?.();
  };

  return (
    <div
      className={classNames(styles.field, readOnly && styles.readOnly)}
      title={title}
      data-property-field={ariaLabel ?? label ?? ''}
      onPointerDown={(event) => {
        // A press on the frame around the input focuses it without placing the caret there.
        const target = event.target as HTMLElement;
        if (readOnly || event.button !== 0 || target === inputRef.current || target.closest('[data-scrub-label]')) return;
        event.preventDefault();
        inputRef.current?.focus();
      }}
    >
      {label !== undefined && (
        <span
          className={classNames(styles.label, !readOnly && styles.scrubbable)}
          data-scrub-label=""
          onPointerDown={onLabelPointerDown}
          onPointerMove={onLabelPointerMove}
          onPointerUp={endScrub}
          onPointerCancel={endScrub}
        >
          {label}
        </span>
      )}
      {readOnly ? (
        <span className={styles.value} aria-label={ariaLabel ?? label}>
          {shown}
        </span>
      ) : (
        <input
          ref={inputRef}
          className={styles.input}
          type="text"
          inputMode="decimal"
          spellCheck={false}
          aria-label={ariaLabel ?? label}
          value={shown}
          onChange={(event) => setTyped(event.target.value)}
          onFocus={() => {
            skipNextBlur.current = false;
            selectAllPending.current = true;
            setTyped(formatted);
          }}
          onMouseDown={(event) => {
            keepSelectionOnRelease.current = event.button === 0 && document.activeElement !== event.currentTarget;
          }}
          onMouseUp={(event) => {
            if (!keepSelectionOnRelease.current) return;
            keepSelectionOnRelease.current = false;
            event.preventDefault();
          }}
          onBlur={() => {
            if (skipNextBlur.current) {
              skipNextBlur.current = false;
              return;
            }
            if (typed !== null) commitText(typed);
          }}
          onKeyDown={onKeyDown}
        />
      )}
      {unit !== undefined && <span className={styles.unit}>{unit}</span>}
    </div>
  );
}
