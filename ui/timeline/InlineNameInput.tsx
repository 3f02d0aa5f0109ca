import { useEffect, useRef } from 'react';
import { maxOpTextLength } from '../core/ops/opTextLimits';

export interface InlineNameInputProps {
  initial: string;
  label: string;
  className?: string;
  /** The trimmed new name when it is not empty and differs from the initial one; null otherwise. */
  onDone(name: string | null): void;
}

/**
 * A name edited in place: it opens focused with its text selected; Enter or leaving it commits,
 * Escape cancels. Presses and clicks inside it stay inside.
 */
export function InlineNameInput({ initial, label, className, onDone }: InlineNameInputProps) {
  const ref = useRef<HTMLInputElement>(null);
  const done = useRef(false);
  useEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, []);
  const finish = (commit: boolean) => {
    if (done.current) return;
    done.current = true;
    const name = ref.current?.value.trim() ?? '';
    onDone(commit && name !== '' && name !== initial ? name : null);
  };
  return (
    <input
      ref={ref}
      className={className}
      defaultValue={initial}
      maxLength={maxOpTextLength}
      aria-label={label}
      onPointerDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === 'Enter') finish(true);
        else if (event.key === 'Escape') {
          event.preventDefault();
          finish(false);
        }
      }}
      onBlur={() => finish(true)}
    />
  );
}
