import { useUiText } from '../editor/uiLanguage';
import { AlertDialog } from '../panels/AlertDialog';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import form from './dialogForm.module.css';

export type SliceScale = 1 | 2 | 4 | 8;

/** Confirms an export of the slices marked for export, with the scale to write them at. */
export function SliceExportConfirmation({
  fileCount,
  collision,
  skipped,
  scale,
  onScale,
  onExport,
  onCancel,
}: {
  fileCount: number;
  /** Two slices that would write one file; the export cannot run then. */
  collision: string | null;
  /** Names of the marked slices off the canvas. */
  skipped: readonly string[];
  scale: SliceScale;
  onScale: (scale: SliceScale) => void;
  onExport: () => void;
  onCancel: () => void;
}) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.sliceExport.title']}
      onDismiss={onCancel}
      actions={[
        ...(collision === null ? [{ label: text['dialog.sliceExport.chooseFolder'], kind: 'primary' as const, onClick: onExport }] : []),
        { label: text['dialog.common.cancel'], autoFocus: true, onClick: onCancel },
      ]}
    >
      <p>{collision === null ? text['dialog.sliceExport.body'](fileCount) : text['notice.sliceExportCollision'](collision)}</p>
      <div className={form.row}>
        <span className={form.label}>{text['dialog.sliceExport.scale']}</span>
        <SegmentedControl aria-label={text['dialog.sliceExport.scale']}>
          {([1, 2, 4, 8] as const).map((value) => (
            <SegmentButton key={value} active={value === scale} onClick={() => onScale(value)}>
              {value}x
            </SegmentButton>
          ))}
        </SegmentedControl>
      </div>
      {skipped.length > 0 && <p className={form.note}>{text['dialog.sliceExport.skipped'](skipped.join(', '))}</p>}
    </AlertDialog>
  );
}
