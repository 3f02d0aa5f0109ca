import { useUiText } from '../editor/uiLanguage';
import type { ImportReportItem } from '../io/importReport';
import { AlertDialog } from '../panels/AlertDialog';
import { importReportLine } from './importReportLines';

/** Tells what an import had to change to fit the file into a document. */
export function ImportReportDialog({ items, onClose }: { items: readonly ImportReportItem[]; onClose: () => void }) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.importReport.title']}
      onDismiss={onClose}
      actions={[{ label: text['dialog.common.ok'], kind: 'primary', autoFocus: true, onClick: onClose }]}
    >
      <p>{text['dialog.importReport.body']}</p>
      <ul>
        {items.map((item, index) => (
          <li key={index}>{importReportLine(item, text)}</li>
        ))}
      </ul>
    </AlertDialog>
  );
}
