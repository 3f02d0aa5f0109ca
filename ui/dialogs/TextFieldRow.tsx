import form from './dialogForm.module.css';

export interface TextFieldRowProps {
  label: string;
  value: string;
  placeholder?: string;
  /** Shown under the field. */
  note?: string;
  onChange: (value: string) => void;
}

/** A labelled text field of a dialog's form. */
export function TextFieldRow({ label, value, placeholder, note, onChange }: TextFieldRowProps) {
  return (
    <label className={form.section}>
      <span className={form.label}>{label}</span>
      <input type="text" aria-label={label} value={value} placeholder={placeholder} onChange={(event) => onChange(event.target.value)} />
      {note && <span className={form.note}>{note}</span>}
    </label>
  );
}
