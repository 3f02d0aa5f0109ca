import { useUiText } from '../editor/uiLanguage';
import { AlertDialog } from '../panels/AlertDialog';

/** Asks before a part import maps the colours a full palette cannot take to the nearest ones. */
export function PartImportFullConfirmation({ missing, onNearest, onCancel }: { missing: number; onNearest: () => void; onCancel: () => void }) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.partImportFull.title']}
      onDismiss={onCancel}
      actions={[
        { label: text['dialog.common.cancel'], kind: 'plain', autoFocus: true, onClick: onCancel },
        { label: text['dialog.partImportFull.nearest'], kind: 'primary', onClick: onNearest },
      ]}
    >
      {text['dialog.partImportFull.body'](missing)}
    </AlertDialog>
  );
}
