import type { KeyboardEvent, ReactNode } from 'react';
import { useUiText } from '../editor/uiLanguage';
import { PixelThumbnail } from '../layers/PixelThumbnail';
import styles from './PartList.module.css';
import type { PartRow } from './partRows';

export interface PartListProps {
  rows: readonly PartRow[];
  selectedId: string | null;
  onSelect: (id: string) => void;
  onActivate?: (id: string) => void;
  /** A control after a row's button. */
  trailing?: (row: PartRow) => ReactNode;
  ariaLabel: string;
}

const indentPerDepth = 16;

/** The parts as a list box: each with its thumbnail, size, frame count and uses, indented by depth. */
export function PartList({ rows, selectedId, onSelect, onActivate, trailing, ariaLabel }: PartListProps) {
  const text = useUiText();
  const choosable = rows.filter((row) => row.blockedReason === null);
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target instanceof HTMLInputElement) return;
    if (event.key === 'Enter' && selectedId !== null) {
      event.preventDefault();
      onActivate?.(selectedId);
      return;
    }
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    const at = choosable.findIndex((row) => row.id === selectedId);
    const next = choosable[Math.max(0, Math.min(choosable.length - 1, at + (event.key === 'ArrowDown' ? 1 : -1)))];
    if (!next) return;
    onSelect(next.id);
    event.currentTarget.querySelector<HTMLButtonElement>(`[data-part-row="${next.id}"]`)?.focus();
  };
  return (
    <div role="listbox" aria-label={ariaLabel} className={styles.list} onKeyDown={onKeyDown}>
      {rows.map((row) => {
        const uses = row.uses === 0 ? text['part.usesNone'] : `${text['part.usesLabel']} ${row.uses}`;
        return (
          <div key={row.id} className={styles.item} style={{ paddingLeft: row.depth * indentPerDepth }}>
            <button
              type="button"
              role="option"
              className={styles.row}
              data-part-row={row.id}
              aria-selected={row.id === selectedId}
              disabled={row.blockedReason !== null}
              title={row.blockedReason ?? undefined}
              onClick={() => onSelect(row.id)}
              onDoubleClick={() => onActivate?.(row.id)}
            >
              {row.thumb ? (
                <PixelThumbnail image={row.thumb} canvasSize={{ width: row.width, height: row.height }} size={32} />
              ) : (
                <span style={{ width: 32, height: 32 }} />
              )}
              <span>
                <span className={styles.name}>{row.name}</span>
                <br />
                <span className={styles.detail}>
                  {row.blockedReason ?? `${row.width}×${row.height} · ${row.frames}f · ${uses}`}
                </span>
              </span>
            </button>
            {trailing?.(row)}
          </div>
        );
      })}
    </div>
  );
}
