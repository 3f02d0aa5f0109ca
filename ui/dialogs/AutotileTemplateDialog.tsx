import { useState } from 'react';
import { AlertDialog } from '../panels/AlertDialog';
import { useUiText } from '../editor/uiLanguage';
import form from './dialogForm.module.css';
import { TileSizeStepper } from './TileSizeStepper';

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
      <TileSizeStepper value={tile} limits={templateTileLimits} onChange={setTile} />
      <p className={form.result} data-result-line="">
        {text['dialog.autotileTemplate.result'](2 * tile, 3 * tile, tile)}
      </p>
    </AlertDialog>
  );
}
