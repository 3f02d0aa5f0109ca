import type { ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';

export interface FormDialogProps {
  title: string;
  width: number;
  /** The label of the button that takes the form. */
  confirmLabel: string;
  confirmDisabled?: boolean;
  /** The confirmation is under way; its button says so. */
  busy?: boolean;
  onConfirm: () => void;
  onClose: () => void;
  children: ReactNode;
}

/** A small modal form of a panel: its fields, then Cancel and the button that takes them. */
export function FormDialog({ title, width, confirmLabel, confirmDisabled, busy, onConfirm, onClose, children }: FormDialogProps) {
  const text = useUiText();
  return (
    <Dialog
      title={title}
      onDismiss={onClose}
      width={width}
      footer={
        <>
          <Button size="sm" variant="secondary" onClick={onClose}>
            {text['dialog.common.cancel']}
          </Button>
          <Button size="sm" variant="ai" disabled={confirmDisabled} aria-busy={busy} onClick={onConfirm}>
            {confirmLabel}
          </Button>
        </>
      }
    >
      {children}
    </Dialog>
  );
}
