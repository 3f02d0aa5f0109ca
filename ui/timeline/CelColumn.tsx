import { memo } from 'react';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { CelCell } from './CelCell';
import { celCellView, type CelViewContext } from './celCellView';
import styles from './TimelinePanel.module.css';
import { frameColumnWidth, layerRowHeight } from './timelineGeometry';

export interface CelColumnProps {
  /** What every cel shares but the active frame and the first visible frame, which come apart. */
  context: Omit<CelViewContext, 'activeFrameId' | 'firstVisible'>;
  /** The column's index among the model's columns. */
  index: number;
  firstRow: number;
  lastRow: number;
  /** The active frame's id when this column shows it, else the empty text. */
  activeFrameId: string;
  /** The first visible frame as this column's cels tell it apart: clamped to the column's neighbours. */
  firstVisible: number;
  text: UiTextTable;
  onExpandTag: (tagId: string) => void;
}

/**
 * The cels of one column of the timeline, for the rows in view. A column renders again only when
 * what it shows changes: a step of playback renders the column it leaves and the one it enters,
 * a step of scrolling the columns that come into view.
 */
export const CelColumn = memo(function CelColumn({ context: shared, index, firstRow, lastRow, activeFrameId, firstVisible, text, onExpandTag }: CelColumnProps) {
  const { model } = shared;
  const column = model.columns[index];
  const context = { ...shared, activeFrameId, firstVisible };
  const left = index * frameColumnWidth;
  const cells = [];
  for (let row = firstRow; row <= lastRow; row++) {
    const top = row * layerRowHeight;
    if (column.kind === 'ordergap') break;
    if (column.kind === 'collapsed') {
      const tag = column.tag;
      const group = model.rows[row].layer.kind === 'group';
      cells.push(
        <div
          key={row}
          className={group ? styles.groupSpacer : styles.collapsedCel}
          style={{ left, top }}
          title={group ? undefined : text['timeline.collapsedCelHint'](tag.name)}
          onClick={() => onExpandTag(tag.id)}
        />,
      );
      continue;
    }
    const shown = model.layerAt(row, column.fi);
    if (shown?.kind === 'group') {
      cells.push(<div key={row} className={styles.groupSpacer} style={{ left, top }} data-group-cel={shown.id} data-row={row} data-fi={column.fi} />);
      continue;
    }
    const view = celCellView(context, row, index, column.fi);
    if (view) cells.push(<CelCell key={row} {...view} />);
  }
  return <>{cells}</>;
});
