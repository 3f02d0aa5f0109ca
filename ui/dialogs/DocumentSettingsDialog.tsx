import { useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import { docPerspectives, docRoles, type DocMeta, type DocPerspective, type DocRole } from '../core/document/docMeta';
import { useUiText } from '../editor/uiLanguage';
import { ChoiceRow } from './ChoiceRow';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';

/** What the document declares: each field null when it is left unset. */
export interface DocSettingsChoice {
  perspective: DocPerspective | null;
  role: DocRole | null;
  baseSize: number | null;
}

export const baseSizeLimits = { min: 4, max: 256 } as const;

/** The base size a field's digits give: null for none, a number, or 'invalid' outside 4..256. */
export function baseSizeOf(digits: string): number | null | 'invalid' {
  if (digits === '') return null;
  const size = Math.round(Number(digits));
  return size >= baseSizeLimits.min && size <= baseSizeLimits.max ? size : 'invalid';
}

export interface DocumentSettingsDialogProps {
  meta: DocMeta;
  onApply: (choice: DocSettingsChoice) => void;
  onClose: () => void;
}

/** Declares what the document is: its perspective, the size of one unit and its role. */
export function DocumentSettingsDialog({ meta, onApply, onClose }: DocumentSettingsDialogProps) {
  const text = useUiText();
  const [perspective, setPerspective] = useState<DocPerspective | null>(meta.perspective ?? null);
  const [role, setRole] = useState<DocRole | null>(meta.role ?? null);
  const [baseDigits, setBaseDigits] = useState(meta.baseSize === undefined ? '' : String(meta.baseSize));
  const baseSize = baseSizeOf(baseDigits);
  const valid = baseSize !== 'invalid';
  const apply = () => {
    if (baseSize !== 'invalid') onApply({ perspective, role, baseSize });
  };

  return (
    <Dialog
      title={text['dialog.docSettings.title']}
      width={440}
      onDismiss={onClose}
      footer={<DialogActions confirmLabel={text['dialog.common.apply']} onConfirm={apply} onCancel={onClose} disabled={!valid} />}
    >
      <ChoiceRow
        label={text['doc.perspective']}
        chosen={perspective}
        onChoose={setPerspective}
        choices={[null, ...docPerspectives].map((value) => ({
          value,
          label: value === null ? text['dialog.docSettings.unset'] : text[`doc.perspective.${value}`],
        }))}
        note={perspective === 'iso' ? text['dialog.docSettings.isoNote'] : undefined}
      />
      <label className={form.section}>
        <span className={form.label}>{text['doc.baseSize']}</span>
        <span className={form.row}>
          <input
            type="text"
            inputMode="numeric"
            value={baseDigits}
            aria-label={text['doc.baseSize']}
            aria-invalid={!valid}
            onChange={(event) => setBaseDigits(event.target.value.replace(/\D/g, ''))}
            onKeyDown={(event) => {
              if (event.key !== 'Enter') return;
              event.preventDefault();
              apply();
            }}
          />
          <span className={form.note}>{text['dialog.docSettings.baseSizeUnit'](baseSizeLimits.min, baseSizeLimits.max)}</span>
        </span>
        <span className={form.note}>{text['dialog.docSettings.baseSizeNote']}</span>
      </label>
      <ChoiceRow
        label={text['doc.role']}
        chosen={role}
        onChoose={setRole}
        choices={[null, ...docRoles].map((value) => ({
          value,
          label: value === null ? text['dialog.docSettings.unset'] : text[`doc.role.${value}`],
        }))}
      />
      <p className={form.note}>{text['dialog.docSettings.hintNote']}</p>
    </Dialog>
  );
}
