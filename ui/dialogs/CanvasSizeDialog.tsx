import { useState, type KeyboardEvent } from 'react';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';
import { canvasAnchors, canvasSizeChange, canvasSizeLimits, type CanvasAnchor } from './canvasSizeChange';
import styles from './CanvasSizeDialog.module.css';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';

export interface CanvasSizeDialogProps {
  size: { width: number; height: number };
  onApply: (width: number, height: number, offsetX: number, offsetY: number) => void;
  onClose: () => void;
}

/** Sets the canvas to a typed size, keeping the picture at the chosen one of nine anchors. */
export function CanvasSizeDialog({ size, onApply, onClose }: CanvasSizeDialogProps) {
  const text = useUiText();
  const [width, setWidth] = useState(String(size.width));
  const [height, setHeight] = useState(String(size.height));
  const [anchor, setAnchor] = useState<CanvasAnchor>('nw');

  const apply = () => {
    const change = canvasSizeChange(size, width, height, anchor);
    if (change.kind === 'nothing') return;
    if (change.kind === 'resize') onApply(change.width, change.height, change.offsetX, change.offsetY);
    else onClose();
  };
  const applyOnEnter = (event: KeyboardEvent) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    apply();
  };
  const unit = text['dialog.canvasSize.unit'](canvasSizeLimits.min, canvasSizeLimits.max);

  return (
    <Dialog
      title={text['dialog.canvasSize.title']}
      role="alertdialog"
      width={320}
      onDismiss={onClose}
      footer={<DialogActions confirmLabel={text['dialog.common.apply']} onConfirm={apply} onCancel={onClose} />}
    >
      {(
        [
          ['width', text['dialog.canvasSize.width'], width, setWidth],
          ['height', text['dialog.canvasSize.height'], height, setHeight],
        ] as const
      ).map(([key, label, value, setValue]) => (
        <label key={key} className={form.row}>
          <span className={form.label}>{label}</span>
          <input
            className={styles.field}
            type="number"
            min={canvasSizeLimits.min}
            max={canvasSizeLimits.max}
            value={value}
            autoFocus={key === 'width'}
            aria-label={label}
            onChange={(event) => setValue(event.target.value)}
            onKeyDown={applyOnEnter}
          />
          <span className={form.note}>{unit}</span>
        </label>
      ))}
      <div className={form.section}>
        <span className={form.label} title={text['dialog.canvasSize.anchorHint']}>
          {text['dialog.canvasSize.anchor']}
        </span>
        <div className={styles.pad} role="group" aria-label={text['dialog.canvasSize.anchor']}>
          {canvasAnchors.map((place) => (
            <button
              key={place}
              type="button"
              className={styles.cell}
              aria-pressed={anchor === place}
              aria-label={text[`dialog.canvasSize.anchor.${place}`]}
              title={text[`dialog.canvasSize.anchor.${place}`]}
              onClick={() => setAnchor(place)}
            />
          ))}
        </div>
      </div>
    </Dialog>
  );
}
