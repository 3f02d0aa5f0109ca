import { Diamond } from 'lucide-react';
import { useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';

export interface MakePartDialogProps {
  defaultName: string;
  layerCount: number;
  frameCount: number;
  onConfirm: (name: string) => void;
  onCancel: () => void;
}

/** Names the part the chosen layers and frames become; confirms with the trimmed name. */
export function MakePartDialog({ defaultName, layerCount, frameCount, onConfirm, onCancel }: MakePartDialogProps) {
  const text = useUiText();
  const [name, setName] = useState(defaultName);
  const trimmed = name.trim();
  const confirm = () => {
    if (trimmed !== '') onConfirm(trimmed);
  };
  return (
    <Dialog
      title={text['part.makeTitle']}
      icon={<Diamond size={16} />}
      onDismiss={onCancel}
      footer={<DialogActions confirmLabel={text['part.makeConfirm']} onConfirm={confirm} onCancel={onCancel} disabled={trimmed === ''} />}
    >
      <p className={form.note}>{text['part.makeBody'](layerCount, frameCount)}</p>
      <label className={form.section}>
        <span className={form.label}>{text['part.nameLabel']}</span>
        <input
          type="text"
          aria-label={text['part.makeAria']}
          value={name}
          autoFocus
          onFocus={(event) => event.currentTarget.select()}
          onChange={(event) => setName(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            confirm();
          }}
        />
      </label>
    </Dialog>
  );
}
