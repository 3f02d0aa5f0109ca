import { Copy, SlidersHorizontal, Stamp, Trash2 } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { useContextMenu } from '../chrome/contextMenu';
import type { DeformerRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import { deformerKindName } from '../editor/deformerKindName';
import { InlineNameField } from './InlineNameField';
import styles from './libraryRows.module.css';
import { Panel } from './Panel';

export interface DeformerPanelProps {
  deformers: readonly DeformerRow[];
  /** The dock's chip strip, shown as the title. */
  chips: ReactNode;
  onApply: (id: string) => void;
  /** Opens a saved deformer in a session to adjust it; without it that button stays disabled. */
  onEdit?: (id: string) => void;
  onDuplicate: (id: string) => void;
  onRename: (id: string, name: string) => void;
  onDelete: (id: string) => void;
}

/** The saved deformers: open one in a session, apply it to the active layer, duplicate, rename or delete it. */
export function DeformerPanel({ deformers, chips, onApply, onEdit, onDuplicate, onRename, onDelete }: DeformerPanelProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const [renaming, setRenaming] = useState<string | null>(null);
  return (
    <Panel title={chips}>
      <ul className={styles.list} data-deformer-list="">
        {deformers.map((deformer) => {
          const editable = deformer.kind !== 'rotate' && onEdit !== undefined;
          const edit = () => onEdit?.(deformer.id);
          return (
            <li
              key={deformer.id}
              className={styles.row}
              data-deformer-row={deformer.id}
              onContextMenu={(event) =>
                openMenu(event, [
                  { label: text['deform.openSession'], disabled: !editable, onSelect: edit },
                  { label: text['deform.apply'], onSelect: () => onApply(deformer.id) },
                  { label: text['common.duplicate'], onSelect: () => onDuplicate(deformer.id) },
                  { label: text['common.rename'], onSelect: () => setRenaming(deformer.id) },
                  { kind: 'separator' },
                  { label: text['common.delete'], danger: true, onSelect: () => onDelete(deformer.id) },
                ])
              }
            >
              {/* A kind this version does not know shows as its raw id. */}
              <span className={styles.kind}>{deformerKindName(text, deformer.kind, deformer.kind)}</span>
              {renaming === deformer.id ? (
                <InlineNameField
                  initial={deformer.name}
                  ariaLabel={text['common.rename']}
                  onCommit={(name) => onRename(deformer.id, name)}
                  onEnd={() => setRenaming(null)}
                />
              ) : (
                <span className={styles.name} title={text['deform.renameHint']} onDoubleClick={() => setRenaming(deformer.id)}>
                  {deformer.name}
                </span>
              )}
              <button
                type="button"
                className={styles.iconButton}
                aria-label={text['deform.openSession']}
                title={deformer.kind === 'rotate' ? text['deform.rotateNoSession'] : text['deform.openSessionHint']}
                disabled={!editable}
                onClick={edit}
              >
                <SlidersHorizontal size={13} />
              </button>
              <button
                type="button"
                className={styles.iconButton}
                aria-label={text['deform.apply']}
                title={text['deform.apply']}
                onClick={() => onApply(deformer.id)}
              >
                <Stamp size={13} />
              </button>
              <button
                type="button"
                className={styles.iconButton}
                aria-label={text['common.duplicate']}
                title={text['common.duplicate']}
                onClick={() => onDuplicate(deformer.id)}
              >
                <Copy size={13} />
              </button>
              <button
                type="button"
                className={styles.iconButton}
                aria-label={text['common.delete']}
                title={text['common.delete']}
                onClick={() => onDelete(deformer.id)}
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
