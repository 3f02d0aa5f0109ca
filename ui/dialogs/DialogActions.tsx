import type { ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { useUiText } from '../editor/uiLanguage';

export interface DialogActionsProps {
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
  /** The confirm button cannot be pressed (the choices make nothing). */
  disabled?: boolean;
  autoFocus?: boolean;
  /** Buttons before Cancel, such as a Delete. */
  before?: ReactNode;
}

/** A dialog's footer: Cancel, then the button that carries the choice out. */
export function DialogActions({ confirmLabel, onConfirm, onCancel, disabled = false, autoFocus = false, before }: DialogActionsProps) {
  const text = useUiText();
  return (
    <>
      {before}
      <Button variant="secondary" size="sm" onClick={onCancel}>
        {text['dialog.common.cancel']}
      </Button>
      <Button variant="primary" size="sm" disabled={disabled} autoFocus={autoFocus} onClick={onConfirm}>
        {confirmLabel}
      </Button>
    </>
  );
}
