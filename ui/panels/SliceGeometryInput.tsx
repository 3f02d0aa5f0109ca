import { useState } from 'react';

export interface SliceGeometryInputProps {
  label: string;
  value: number;
  min?: number;
  title: string;
  /** Called with each whole number typed or stepped to; other entries are ignored. */
  onChange: (value: number) => void;
}

const integerPattern = /^-?\d+$/;

/** One of a slice's x, y, w and h: a number box that passes on whole numbers as they are typed. */
export function SliceGeometryInput({ label, value, min, title, onChange }: SliceGeometryInputProps) {
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <label title={title}>
      {label}
      <input
        type="number"
        step={1}
        min={min}
        value={draft ?? String(value)}
        onChange={(event) => {
          setDraft(event.target.value);
          const trimmed = event.target.value.trim();
          if (integerPattern.test(trimmed)) onChange(Number(trimmed));
        }}
        onBlur={() => setDraft(null)}
        onClick={(event) => event.stopPropagation()}
      />
    </label>
  );
}
