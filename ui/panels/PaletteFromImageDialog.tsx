import { useMemo } from 'react';
import type { HexColor } from '../core/document/color';
import { useUiText } from '../editor/uiLanguage';
import type { ColorStatistics } from '../io/colorStatistics';
import { extractPalette } from '../io/extractPalette';
import { FormDialog } from './FormDialog';
import { NumberStepper } from './NumberStepper';
import styles from './paletteDialogs.module.css';

export interface PaletteFromImageDialogProps {
  /** The picture's file name. */
  name: string;
  statistics: ColorStatistics;
  /** How many colours at most the palette takes from the picture. */
  count: number;
  onCount: (count: number) => void;
  onImport: (colors: HexColor[]) => void;
  onClose: () => void;
}

/**
 * A palette from a picture's colours: all of them when they fit the chosen count, else that many
 * representatives, shown dark to light before they are added.
 */
export function PaletteFromImageDialog({ name, statistics, count, onCount, onImport, onClose }: PaletteFromImageDialogProps) {
  const text = useUiText();
  const preview = useMemo(() => extractPalette(statistics, count), [statistics, count]);
  const found = statistics.colors.length;
  return (
    <FormDialog
      title={text['palette.extractTitle']}
      width={380}
      confirmLabel={text['palette.import']}
      confirmDisabled={preview.length === 0}
      onConfirm={() => onImport(preview)}
      onClose={onClose}
    >
      <div className={styles.form}>
        <span data-extract-summary="">
          {found <= count
            ? text['palette.extractStatsAll'](name, found)
            : text['palette.extractStatsQuantized'](name, found, preview.length)}
        </span>
        <div className={styles.row}>
          <span className={styles.label}>{text['palette.extractCount']}</span>
          <NumberStepper value={count} min={2} max={255} size="sm" onChange={onCount} />
        </div>
        <div className={styles.chips} data-extract-preview="">
          {preview.map((color) => (
            <span key={color} className={styles.chip} style={{ background: color }} title={color.toUpperCase()} />
          ))}
        </div>
      </div>
    </FormDialog>
  );
}
