import { useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';
import type { PsdProbe } from '../io/probePsd';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import styles from './dialogForm.module.css';

/** Past this many layers the editor may get slow. */
const manyLayers = 64;
/** Past this side pixel art is unusual; the user is told before importing. */
const largeSide = 200;

export interface PsdImportDialogProps {
  fileName: string;
  /** What the file holds, or null when it could not be read ahead. */
  info: PsdProbe | null;
  /** The colour count of an import refused for too many colours; the next try reduces them. */
  colorCount: number | null;
  onConfirm: (mode: 'layers' | 'composite', fold: boolean) => void;
  onCancel: () => void;
}

/** Asks whether a Photoshop file keeps its layers or comes in as its composite picture. */
export function PsdImportDialog({ fileName, info, colorCount, onConfirm, onCancel }: PsdImportDialogProps) {
  const text = useUiText();
  const [mode, setMode] = useState<'layers' | 'composite'>('layers');
  const [fold, setFold] = useState(true);
  const animated = info !== null && info.frameCount > 1;
  return (
    <Dialog
      title={text['dialog.psd.title']}
      width={440}
      onDismiss={onCancel}
      footer={
        <>
          <Button variant="secondary" onClick={onCancel}>
            {text['dialog.common.cancel']}
          </Button>
          <Button variant="primary" autoFocus onClick={() => onConfirm(mode, animated && mode === 'layers' && fold)}>
            {colorCount === null ? text['dialog.psd.confirm'] : text['dialog.psd.confirmQuantize']}
          </Button>
        </>
      }
    >
      <div className={styles.label}>{fileName}</div>
      {info && <div className={styles.note}>{text['dialog.psd.info'](info.width, info.height, info.layerCount)}</div>}
      <div className={styles.section}>
        <span className={styles.label}>{text['dialog.psd.mode']}</span>
        <SegmentedControl>
          <SegmentButton active={mode === 'layers'} onClick={() => setMode('layers')}>
            {text['dialog.psd.modeLayers']}
          </SegmentButton>
          <SegmentButton active={mode === 'composite'} onClick={() => setMode('composite')}>
            {text['dialog.psd.modeComposite']}
          </SegmentButton>
        </SegmentedControl>
        <span className={styles.note}>
          {mode === 'layers' ? text['dialog.psd.modeLayersDesc'] : text['dialog.psd.modeCompositeDesc']}
        </span>
      </div>
      {animated && (
        <div className={styles.section}>
          <label className={styles.choice}>
            <input type="checkbox" checked={fold} disabled={mode !== 'layers'} onChange={(event) => setFold(event.target.checked)} />
            {text['dialog.psd.fold']}
          </label>
          <span className={styles.note}>{mode === 'layers' ? text['dialog.psd.foldHint'] : text['dialog.psd.foldLayersOnly']}</span>
        </div>
      )}
      {info && info.layerCount > manyLayers && <p className={styles.warning}>{text['dialog.psd.warnLayers'](info.layerCount)}</p>}
      {info && Math.max(info.width, info.height) > largeSide && <p className={styles.warning}>{text['dialog.psd.warnSize'](largeSide)}</p>}
      {colorCount !== null && <p className={styles.warning}>{text['dialog.psd.tooManyColors'](colorCount)}</p>}
    </Dialog>
  );
}
