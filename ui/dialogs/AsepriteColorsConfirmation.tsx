import { useUiText } from '../editor/uiLanguage';
import { AlertDialog } from '../panels/AlertDialog';

/** Offers to reduce an Aseprite file of more colours than a palette holds. */
export function AsepriteColorsConfirmation({
  colorCount,
  onReduce,
  onCancel,
}: {
  colorCount: number;
  onReduce: () => void;
  onCancel: () => void;
}) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.ase.title']}
      onDismiss={onCancel}
      actions={[
        { label: text['dialog.common.cancel'], kind: 'plain', onClick: onCancel },
        { label: text['dialog.psd.confirmQuantize'], kind: 'primary', autoFocus: true, onClick: onReduce },
      ]}
    >
      {text['dialog.psd.tooManyColors'](colorCount)}
    </AlertDialog>
  );
}
