import type { ReactNode } from 'react';
import { Button, type ButtonVariant } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';

/** One button of a short confirmation. */
export interface AlertAction {
  label: string;
  kind?: 'primary' | 'danger' | 'plain';
  autoFocus?: boolean;
  onClick: () => void;
}

export interface AlertDialogProps {
  title: string;
  children?: ReactNode;
  actions: readonly AlertAction[];
  /** Escape or a click beside the dialog; the same as cancelling. */
  onDismiss: () => void;
  layout?: 'row' | 'stack';
}

const actionVariants = new Map<AlertAction['kind'], ButtonVariant>([
  ['primary', 'ai'],
  ['danger', 'danger-outline'],
  ['plain', 'secondary'],
]);

/** A short confirmation: a title, a few words and its actions in the order given. */
export function AlertDialog({ title, children, actions, onDismiss, layout = 'row' }: AlertDialogProps) {
  return (
    <Dialog
      title={title}
      role="alertdialog"
      onDismiss={onDismiss}
      footerLayout={layout}
      footer={actions.map((action) => (
        <Button
          key={action.label}
          size="sm"
          variant={actionVariants.get(action.kind) ?? 'secondary'}
          block={layout === 'stack'}
          autoFocus={action.autoFocus}
          onClick={action.onClick}
        >
          {action.label}
        </Button>
      ))}
    >
      {children}
    </Dialog>
  );
}
