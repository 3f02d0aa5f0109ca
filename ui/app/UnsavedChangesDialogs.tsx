import { useUiText } from '../editor/uiLanguage';
import { AlertDialog, type AlertAction } from '../panels/AlertDialog';
import type { CloseChoice } from '../editor/documentTabs';

/** Asks what to do with a tab's unsaved changes before it closes. Dismissing is cancelling. */
export function CloseTabConfirmation({
  title,
  canSave,
  onChoice,
}: {
  title: string;
  /** Whether the tab can be saved from here; without it only cancel and discard are offered. */
  canSave: boolean;
  onChoice: (choice: CloseChoice) => void;
}) {
  const text = useUiText();
  const actions: AlertAction[] = [
    { label: text['dialog.common.cancel'], kind: 'plain', autoFocus: true, onClick: () => onChoice('cancel') },
    { label: text['dialog.close.dontSave'], kind: 'danger', onClick: () => onChoice('discard') },
  ];
  if (canSave) actions.push({ label: text['menu.file.save'], kind: 'primary', onClick: () => onChoice('save') });
  return (
    <AlertDialog title={text['dialog.close.title'](title)} actions={actions} onDismiss={() => onChoice('cancel')}>
      {text['dialog.close.body']}
    </AlertDialog>
  );
}

/** Asks before the window closes with tabs whose changes would be lost, and names them. */
export function QuitConfirmation({
  titles,
  onCancel,
  onDiscard,
}: {
  titles: readonly string[];
  onCancel: () => void;
  onDiscard: () => void;
}) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.quit.title']}
      onDismiss={onCancel}
      actions={[
        { label: text['dialog.common.cancel'], kind: 'plain', autoFocus: true, onClick: onCancel },
        { label: text['dialog.quit.discard'], kind: 'danger', onClick: onDiscard },
      ]}
    >
      <p>{text['dialog.quit.body']}</p>
      <ul>
        {titles.map((title, index) => (
          <li key={index}>{title}</li>
        ))}
      </ul>
    </AlertDialog>
  );
}
