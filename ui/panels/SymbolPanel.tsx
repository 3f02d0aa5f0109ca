import { Diamond, FileDown, Grid3x3, Plus } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { useContextMenu } from '../chrome/contextMenu';
import { PartList } from '../dialogs/PartList';
import type { PartRow } from '../dialogs/partRows';
import { useUiText } from '../editor/uiLanguage';
import styles from './libraryRows.module.css';
import { Panel } from './Panel';

export interface SymbolPanelProps {
  /** The dock's chip strip, shown as the title. */
  chips: ReactNode;
  rows: readonly PartRow[];
  selectedId: string | null;
  onSelect: (clipId: string) => void;
  /** Why the part cannot be placed in the document shown, or null. */
  placeBlocked: (clipId: string) => string | null;
  onPlace: (clipId: string) => void;
  onEnter: (clipId: string) => void;
  onRename: (clipId: string, name: string) => void;
  onExportUlo: (clipId: string) => void;
  onSpriteSheet: (clipId: string) => void;
}

/** The document's parts: entered with a double-click, placed from the selected row, renamed and exported (as a document or a sprite sheet) from its menu. */
export function SymbolPanel(props: SymbolPanelProps) {
  const { chips, rows, selectedId, onSelect, placeBlocked, onPlace, onEnter, onRename, onExportUlo, onSpriteSheet } = props;
  const text = useUiText();
  const openMenu = useContextMenu();
  const [renamingId, setRenamingId] = useState<string | null>(null);
  return (
    <Panel title={chips}>
      <PartList
        rows={rows}
        selectedId={selectedId}
        onSelect={onSelect}
        onActivate={onEnter}
        ariaLabel={text['part.listAria']}
        renamingId={renamingId}
        onRename={onRename}
        onRenameDone={() => setRenamingId(null)}
        trailing={(row) => {
          if (row.id !== selectedId) return null;
          const blocked = placeBlocked(row.id);
          return (
            <button
              type="button"
              className={styles.iconButton}
              aria-label={text['symbol.place']}
              title={blocked ?? text['symbol.placeHint']}
              disabled={blocked !== null}
              onClick={() => onPlace(row.id)}
            >
              <Plus size={14} />
            </button>
          );
        }}
        onRowContextMenu={(row, event) => {
          onSelect(row.id);
          openMenu(event, [
            { label: text['symbol.place'], disabled: placeBlocked(row.id) !== null, onSelect: () => onPlace(row.id) },
            { label: text['menu.enterPart'], icon: <Diamond size={14} />, onSelect: () => onEnter(row.id) },
            { label: text['common.rename'], onSelect: () => setRenamingId(row.id) },
            { kind: 'separator' },
            { label: text['symbol.exportUlo'], icon: <FileDown size={14} />, onSelect: () => onExportUlo(row.id) },
            { label: text['symbol.spriteSheet'], icon: <Grid3x3 size={14} />, onSelect: () => onSpriteSheet(row.id) },
          ]);
        }}
      />
    </Panel>
  );
}
