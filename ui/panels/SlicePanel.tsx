import { Download, Eye, EyeOff, Flag, Trash2 } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import type { Rect } from '../core/document/rect';
import type { Slice } from '../core/document/slice';
import { clipRectToCanvas } from '../core/raster/clipRectToCanvas';
import type { SlicePatch } from '../editor/sliceActions';
import { useUiText } from '../editor/uiLanguage';
import { InlineNameField } from './InlineNameField';
import { useRenameRequest } from './useRenameRequest';
import styles from './libraryRows.module.css';
import { Panel } from './Panel';
import { SliceGeometryInput } from './SliceGeometryInput';

export interface SlicePanelProps {
  slices: readonly Slice[];
  /** The dock's chip strip, shown as the title. */
  chips: ReactNode;
  overlayShown: boolean;
  onToggleOverlay: () => void;
  canvasSize: { width: number; height: number };
  selectedId: string | null;
  onSelect: (id: string | null) => void;
  onUpdate: (id: string, patch: SlicePatch) => void;
  onDelete: (id: string) => void;
  /** Exports every flagged slice; without it (no export flow yet) the export buttons stay disabled. */
  onExportAll?: () => void;
  onExportOne?: (id: string) => void;
  /** A slice whose name field should open (a new slice is named right away). */
  renamingId: string | null;
  onRenamingDone: () => void;
}

const geometryFields: readonly (keyof Rect)[] = ['x', 'y', 'w', 'h'];

/**
 * The document's slices: the selected one's rectangle typed as numbers, export flags, renaming, and
 * exports of one slice or of all that are flagged.
 */
export function SlicePanel({
  slices,
  chips,
  overlayShown,
  onToggleOverlay,
  canvasSize,
  selectedId,
  onSelect,
  onUpdate,
  onDelete,
  onExportAll,
  onExportOne,
  renamingId,
  onRenamingDone,
}: SlicePanelProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const [renaming, setRenaming] = useRenameRequest(renamingId, (id) => slices.some((slice) => slice.id === id));
  const anyExported = slices.some((slice) => slice.export);
  const toggleExport = (slice: Slice) => onUpdate(slice.id, { export: !slice.export });
  const buttonClick = (action: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    action();
  };

  return (
    <Panel
      title={chips}
      actions={
        <button
          type="button"
          className={styles.iconButton}
          aria-pressed={overlayShown}
          aria-label={overlayShown ? text['slice.overlayHide'] : text['slice.overlayShow']}
          title={overlayShown ? text['slice.overlayHide'] : text['slice.overlayShow']}
          onClick={onToggleOverlay}
        >
          {overlayShown ? <Eye size={14} /> : <EyeOff size={14} />}
        </button>
      }
      footer={
        <span title={anyExported ? undefined : text['slice.noExportTargets']}>
          <Button variant="secondary" size="sm" disabled={!anyExported || !onExportAll} onClick={onExportAll}>
            {text['slice.exportAll']}
          </Button>
        </span>
      }
    >
      <ul className={styles.list} data-slice-list="">
        {slices.map((slice) => {
          const offCanvas = clipRectToCanvas(slice, canvasSize.width, canvasSize.height) === null;
          const canExportOne = !offCanvas && onExportOne !== undefined;
          const selected = slice.id === selectedId;
          const flagText = slice.export ? text['slice.flagOn'] : text['slice.flagOff'];
          return (
            <li key={slice.id} data-slice-row={slice.id}>
              <div
                className={classNames(styles.row, styles.clickable)}
                data-selected={selected}
                onClick={(event) => {
                  // A double-click renames the row, which stays selected rather than toggling twice.
                  if (event.detail > 1) onSelect(slice.id);
                  else onSelect(selected ? null : slice.id);
                }}
                onContextMenu={(event) => {
                  onSelect(slice.id);
                  openMenu(event, [
                    { label: text['common.rename'], onSelect: () => setRenaming(slice.id) },
                    {
                      label: slice.export ? text['slice.flagOff'] : text['slice.flagOn'],
                      onSelect: () => toggleExport(slice),
                    },
                    { label: text['slice.exportOne'], disabled: !canExportOne, onSelect: () => onExportOne?.(slice.id) },
                    { kind: 'separator' },
                    { label: text['common.delete'], danger: true, onSelect: () => onDelete(slice.id) },
                  ]);
                }}
              >
                <button
                  type="button"
                  className={styles.iconButton}
                  aria-pressed={slice.export}
                  aria-label={flagText}
                  title={flagText}
                  onClick={buttonClick(() => toggleExport(slice))}
                >
                  <Flag size={13} />
                </button>
                {renaming === slice.id ? (
                  <InlineNameField
                    initial={slice.name}
                    ariaLabel={text['slice.rename']}
                    onCommit={(name) => onUpdate(slice.id, { name })}
                    onEnd={() => {
                      setRenaming(null);
                      onRenamingDone();
                    }}
                  />
                ) : (
                  <span
                    className={classNames(styles.name, !slice.export && styles.dimmed, offCanvas && styles.offCanvas)}
                    title={offCanvas ? text['slice.offCanvas'] : text['slice.renameHint']}
                    data-off-canvas={offCanvas}
                    onDoubleClick={(event) => {
                      event.stopPropagation();
                      setRenaming(slice.id);
                    }}
                  >
                    {slice.name}
                  </span>
                )}
                <button
                  type="button"
                  className={styles.iconButton}
                  aria-label={text['slice.exportOne']}
                  title={text['slice.exportOne']}
                  disabled={!canExportOne}
                  onClick={buttonClick(() => onExportOne?.(slice.id))}
                >
                  <Download size={13} />
                </button>
                <button
                  type="button"
                  className={styles.iconButton}
                  aria-label={text['common.delete']}
                  title={text['common.delete']}
                  onClick={buttonClick(() => onDelete(slice.id))}
                >
                  <Trash2 size={13} />
                </button>
              </div>
              {selected && (
                <div className={styles.geometry}>
                  {geometryFields.map((field) => (
                    <SliceGeometryInput
                      key={field}
                      label={field}
                      value={slice[field]}
                      min={field === 'w' || field === 'h' ? 1 : undefined}
                      title={text['slice.geometryHint']}
                      onChange={(value) => onUpdate(slice.id, { [field]: value })}
                    />
                  ))}
                </div>
              )}
            </li>
          );
        })}
      </ul>
    </Panel>
  );
}
