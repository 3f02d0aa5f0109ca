import { Plus, Trash2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import type { SelectionMode } from '../core/document/selectionSet';
import type { SavedSelectionRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import { InlineNameField } from './InlineNameField';
import { useRenameRequest } from './useRenameRequest';
import styles from './libraryRows.module.css';
import { MaskThumbnail } from './MaskThumbnail';
import { Panel } from './Panel';

export interface SelectionPanelProps {
  selections: readonly SavedSelectionRow[];
  canvasSize: { width: number; height: number };
  hasSelection: boolean;
  /** The dock's chip strip, shown as the title. */
  chips: ReactNode;
  onSave: () => void;
  onLoad: (id: string, mode: SelectionMode) => void;
  onRename: (id: string, name: string) => void;
  onDelete: (id: string) => void;
  /** A saved selection whose name field should open (a new one is named right away). */
  renamingId: string | null;
  onRenamingDone: () => void;
}

/** How a click combines a saved selection with the live one: ⇧ adds, ⌥ subtracts, both intersect. */
export function loadModeOf(modifiers: { shiftKey: boolean; altKey: boolean }): SelectionMode {
  if (modifiers.shiftKey && modifiers.altKey) return 'intersect';
  if (modifiers.shiftKey) return 'add';
  if (modifiers.altKey) return 'subtract';
  return 'new';
}

/** Selections kept under a name: saved from the live selection, loaded back by click, renamed, deleted. */
export function SelectionPanel({
  selections,
  canvasSize,
  hasSelection,
  chips,
  onSave,
  onLoad,
  onRename,
  onDelete,
  renamingId,
  onRenamingDone,
}: SelectionPanelProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const [renaming, setRenaming] = useRenameRequest(renamingId, (id) => selections.some((row) => row.id === id));
  const { width, height } = canvasSize;

  return (
    <Panel
      title={chips}
      actions={
        <button
          type="button"
          className={styles.iconButton}
          aria-label={text['sel.save']}
          title={hasSelection ? text['sel.saveHint'] : text['sel.noSelection']}
          disabled={!hasSelection}
          onClick={onSave}
        >
          <Plus size={14} />
        </button>
      }
    >
      <ul className={styles.list} data-selection-list="">
        {selections.map((row) => {
          const fits = row.mask.length === width * height;
          const load = (mode: SelectionMode) => () => onLoad(row.id, mode);
          return (
            <li
              key={row.id}
              className={classNames(styles.row, fits && styles.clickable)}
              title={fits ? text['sel.load'] : text['sel.stale']}
              data-selection-row={row.id}
              data-stale={!fits}
              onClick={(event) => {
                if (fits) onLoad(row.id, loadModeOf(event));
              }}
              onContextMenu={(event) =>
                openMenu(event, [
                  { label: text['sel.loadReplace'], disabled: !fits, onSelect: load('new') },
                  { label: text['sel.loadAdd'], disabled: !fits, onSelect: load('add') },
                  { label: text['sel.loadSubtract'], disabled: !fits, onSelect: load('subtract') },
                  { label: text['sel.loadIntersect'], disabled: !fits, onSelect: load('intersect') },
                  { kind: 'separator' },
                  { label: text['common.rename'], onSelect: () => setRenaming(row.id) },
                  { label: text['common.delete'], danger: true, onSelect: () => onDelete(row.id) },
                ])
              }
            >
              <span className={styles.thumbnail}>
                <MaskThumbnail mask={fits ? row.mask : null} width={width} height={height} />
              </span>
              {renaming === row.id ? (
                <InlineNameField
                  initial={row.name}
                  ariaLabel={text['sel.rename']}
                  onCommit={(name) => onRename(row.id, name)}
                  onEnd={() => {
                    setRenaming(null);
                    onRenamingDone();
                  }}
                />
              ) : (
                <span
                  className={classNames(styles.name, !fits && styles.dimmed)}
                  onDoubleClick={(event) => {
                    event.stopPropagation();
                    setRenaming(row.id);
                  }}
                >
                  {row.name}
                </span>
              )}
              <button
                type="button"
                className={styles.iconButton}
                aria-label={text['common.delete']}
                title={text['common.delete']}
                onClick={(event) => {
                  event.stopPropagation();
                  onDelete(row.id);
                }}
              >
                <Trash2 size={13} />
              </button>
            </li>
          );
        })}
      </ul>
    </Panel>
  );
}
