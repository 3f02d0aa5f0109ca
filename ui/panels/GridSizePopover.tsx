import type { RefObject } from 'react';
import { useUiText } from '../editor/uiLanguage';
import { NumberStepper } from './NumberStepper';
import styles from './PalettePopover.module.css';
import { useAnchoredPopover } from './useAnchoredPopover';

export interface GridSizePopoverProps {
  anchorRef: RefObject<HTMLElement | null>;
  cols: number;
  rows: number;
  minCols: number;
  minRows: number;
  onChangeCols: (cols: number) => void;
  onChangeRows: (rows: number) => void;
  onClose: () => void;
}

/** The palette grid's column and row counts, each changed at once. */
export function GridSizePopover({ anchorRef, cols, rows, minCols, minRows, onChangeCols, onChangeRows, onClose }: GridSizePopoverProps) {
  const text = useUiText();
  const { ref, style } = useAnchoredPopover(anchorRef, onClose);
  return (
    <div ref={ref} style={style} className={styles.popover} role="dialog" aria-label={text['palette.gridSizeTitle']}>
      <div className={styles.title}>{text['palette.gridSizeTitle']}</div>
      <label className={styles.row} title={text['palette.gridColsHint']}>
        <span>{text['palette.gridCols']}</span>
        <NumberStepper
          size="sm"
          value={cols}
          min={minCols}
          max={64}
          decrementLabel={text['palette.gridColsDown']}
          incrementLabel={text['palette.gridColsUp']}
          onChange={onChangeCols}
        />
      </label>
      <label className={styles.row} title={text['palette.gridRowsHint']}>
        <span>{text['palette.gridRows']}</span>
        <NumberStepper
          size="sm"
          value={rows}
          min={minRows}
          max={256}
          decrementLabel={text['palette.gridRowsDown']}
          incrementLabel={text['palette.gridRowsUp']}
          onChange={onChangeRows}
        />
      </label>
    </div>
  );
}
