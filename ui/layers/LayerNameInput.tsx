import { useEffect, useRef, useState } from 'react';
import { maxOpTextLength } from '../core/ops/opTextLimits';
import { useUiText } from '../editor/uiLanguage';

export interface LayerNameInputProps {
  name: string;
  className?: string;
  /** Called with the trimmed text when it is not empty and differs from the name. */
  onRename: (name: string) => void;
  /** Called when editing ends, however it ends. */
  onDone: () => void;
}

/**
 * A layer's name being edited in place: Enter or leaving the field keeps the
 * text, Escape drops it. Presses and clicks inside stay inside.
 */
export function LayerNameInput({ name, className, onRename, onDone }: LayerNameInputProps) {
  const text = useUiText();
  const ref = useRef<HTMLInputElement>(null);
  const [draft, setDraft] = useState(name);
  const finished = useRef(false);

  useEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, []);

  const finish = (keep: boolean) => {
    if (finished.current) return;
    finished.current = true;
    const trimmed = draft.trim();
    if (keep && trimmed !== '' && trimmed !== name) onRename(trimmed);
    onDone();
  };

  return (
    <input
      ref={ref}
      className={className}
      value={draft}
      maxLength={maxOpTextLength}
      aria-label={text['timeline.layerNameAria']}
      data-layer-name-input=""
      onChange={(event) => setDraft(event.target.value)}
      onBlur={() => finish(true)}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === 'Enter') finish(true);
        if (event.key === 'Escape') {
          event.preventDefault();
          finish(false);
        }
      }}
      onPointerDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()}
    />
  );
}
