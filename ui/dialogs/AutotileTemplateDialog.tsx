import { useState } from 'react';
import { AlertDialog } from '../panels/AlertDialog';
import { NumberStepper } from '../panels/NumberStepper';
import { useUiText } from '../editor/uiLanguage';
import form from './dialogForm.module.css';

/** The tile sides a template offers: even, since each tile is put together from quadrants. */
export const templateTileLimits = { min: 4, max: 66, step: 2, initial: 16 } as const;

export interface AutotileTemplateDialogProps {
  onCreate: (tile: number) => void;
  onClose: () => void;
}

/** Chooses the tile size of a new document holding an empty 2 × 3-tile base block. */
export function AutotileTemplateDialog({ onCreate, onClose }: AutotileTemplateDialogProps) {
  const text = useUiText();
  const [tile, setTile] = useState<number>(templateTileLimits.initial);
  return (
    <AlertDialog
      title={text['dialog.autotileTemplate.title']}
      onDismiss={onClose}
      actions={[
        { label: text['dialog.common.cancel'], onClick: onClose },
        { label: text['dialog.autotileTemplate.create'], kind: 'primary', autoFocus: true, onClick: () => onCreate(tile) },
      ]}
    >
      <p className={form.note}>{text['dialog.autotileTemplate.hint']}</p>
      <div className={form.section}>
        <span className={form.label}>{text['dialog.autotileTemplate.tile']}</span>
        <NumberStepper
          value={tile}
          min={templateTileLimits.min}
          max={templateTileLimits.max}
          step={templateTileLimits.step}
          unit="px"
          decrementLabel={text['dialog.autotileTemplate.tileDown']}
          incrementLabel={text['dialog.autotileTemplate.tileUp']}
          onChange={setTile}
        />
      </div>
      <p className={form.result} data-result-line="">
        {text['dialog.autotileTemplate.result'](2 * tile, 3 * tile, tile)}
      </p>
    </AlertDialog>
  );
}
