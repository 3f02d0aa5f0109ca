import { useEffect, useRef, useState } from 'react';
import { maxOpTextLength } from '../core/ops/opTextLimits';
import styles from './libraryRows.module.css';

export interface InlineNameFieldProps {
  initial: string;
  ariaLabel: string;
  /** The trimmed name, never empty; called on Enter (`byEnter`) or when the field is left. */
  onCommit: (name: string, byEnter: boolean) => void;
  /** The field closes: after Enter (`byEnter`), after leaving it, or on Escape (which keeps the old name). */
  onEnd: (byEnter: boolean) => void;
  /** The longest name the record takes; typing or pasting stops there. */
  maxLength?: number;
}

/** A row's name being renamed in place: it opens focused with the whole name selected. */
export function InlineNameField({ initial, ariaLabel, onCommit, onEnd, maxLength = maxOpTextLength }: InlineNameFieldProps) {
  const [draft, setDraft] = useState(initial);
  const inputRef = useRef<HTMLInputElement>(null);
  const settled = useRef(false);
  useEffect(() => {
    inputRef.current?.focus();
    inputRef.current?.select();
  }, []);
  const finish = (commit: boolean, byEnter = false) => {
    if (settled.current) return;
    settled.current = true;
    const name = draft.trim();
    if (commit && name !== '') onCommit(name, byEnter);
    onEnd(byEnter);
  };
  return (
    <input
      ref={inputRef}
      className={styles.nameInput}
      aria-label={ariaLabel}
      value={draft}
      maxLength={maxLength}
      spellCheck={false}
      onChange={(event) => setDraft(event.target.value)}
      onClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === 'Enter') {
          event.preventDefault();
          finish(true, true);
        } else if (event.key === 'Escape') {
          event.preventDefault();
          finish(false);
        }
      }}
      onBlur={() => finish(true)}
    />
  );
}
