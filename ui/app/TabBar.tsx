import { useRef, useState, type KeyboardEvent, type MouseEvent, type PointerEvent } from 'react';
import { useUiText } from '../editor/uiLanguage';
import { CloseGlyph, PlusGlyph } from './chromeGlyphs';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import { DocumentTabIcon } from './DocumentTabIcon';
import { useShortcutText, withShortcut } from '../chrome/shortcutText';
import styles from './TabBar.module.css';
import { moveTabDrag, releaseTabDrag, startTabDrag, type TabDrag } from './tabDrag';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';

/** A tab as the strip shows it. */
export interface TabRow {
  id: string;
  title: string;
  dirty: boolean;
  /** Never saved: only such tabs can be renamed. */
  untitled: boolean;
}

export interface TabBarProps {
  tabs: readonly TabRow[];
  activeId: string;
  onSelect: (id: string) => void;
  onClose: (id: string) => void;
  onCloseOthers: (id: string) => void;
  onCloseRight: (id: string) => void;
  /** Saving a tab; without it the tab menu's save row is disabled. */
  onSave?: (id: string) => void;
  onRename: (id: string, title: string) => void;
  onNew: () => void;
  /**
   * A tab dragged down out of the strip and let go at a window position, or floated from its menu.
   * Without it tabs do not come loose.
   */
  onDetach?: (id: string, x: number, y: number) => void;
}

/**
 * The strip of document tabs with the new-tab button. A click selects a tab, a middle click or its
 * cross closes it; dragged 18 px down it comes loose and is handed over where it is let go. Its
 * context menu closes, saves, renames (untitled tabs) and floats it.
 */
export const TabBar = memoWithLatestHandlers(function TabBar(props: TabBarProps) {
  const { tabs, activeId, onSelect, onClose, onCloseOthers, onCloseRight, onSave, onRename, onNew, onDetach } = props;
  const text = useUiText();
  const shortcut = useShortcutText();
  const openMenu = useContextMenu();
  const drag = useRef<TabDrag | null>(null);
  const [ghost, setGhost] = useState<{ title: string; x: number; y: number } | null>(null);
  const [renamingId, setRenamingId] = useState<string | null>(null);

  const stopDrag = () => {
    drag.current = null;
    setGhost(null);
  };

  const pressTab = (tab: TabRow, event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0 || (event.target as Element).closest('button, input')) return;
    drag.current = startTabDrag(tab.id, event.pointerId, event.clientY);
    event.currentTarget.setPointerCapture(event.pointerId);
  };

  const moveTab = (tab: TabRow, event: PointerEvent<HTMLDivElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId || !onDetach) return;
    drag.current = moveTabDrag(current, event.clientY);
    if (drag.current.loose) setGhost({ title: tab.title, x: event.clientX + 8, y: event.clientY + 8 });
  };

  const releaseTab = (event: PointerEvent<HTMLDivElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId) return;
    stopDrag();
    if (releaseTabDrag(current) === 'detach') onDetach?.(current.id, event.clientX, event.clientY);
    else onSelect(current.id);
  };

  const showTabMenu = (tab: TabRow, index: number, event: MouseEvent<HTMLDivElement>) => {
    // The rename field keeps the web view's own text menu.
    if ((event.target as Element).closest('input')) return;
    const active = tab.id === activeId;
    const { clientX: x, clientY: y } = event;
    openMenu(event, [
      { label: text['tab.close'], kbd: active ? shortcut('file.closeTab') : undefined, onSelect: () => onClose(tab.id) },
      { label: text['tab.closeOthers'], disabled: tabs.length <= 1, onSelect: () => onCloseOthers(tab.id) },
      { label: text['tab.closeRight'], disabled: index === tabs.length - 1, onSelect: () => onCloseRight(tab.id) },
      { kind: 'separator' },
      {
        label: text['menu.file.save'],
        kbd: active ? shortcut('file.save') : undefined,
        disabled: !onSave,
        onSelect: () => onSave?.(tab.id),
      },
      { label: text['common.rename'], disabled: !tab.untitled, onSelect: () => setRenamingId(tab.id) },
      { kind: 'separator' },
      { label: text['tab.openFloat'], disabled: !onDetach, onSelect: () => onDetach?.(tab.id, x, y) },
    ]);
  };

  const closeTitle = withShortcut(text['menu.file.closeTab'], shortcut('file.closeTab'));
  return (
    <div role="tablist" aria-label={text['tab.listAria']} className={styles.tabBar}>
      {tabs.map((tab, index) => (
        <div
          key={tab.id}
          role="tab"
          aria-selected={tab.id === activeId}
          title={text['tab.dragHint'](tab.title)}
          className={classNames(styles.tab, tab.id === activeId && styles.active)}
          onPointerDown={(event) => pressTab(tab, event)}
          onPointerMove={(event) => moveTab(tab, event)}
          onPointerUp={releaseTab}
          onPointerCancel={stopDrag}
          onAuxClick={(event) => {
            if (event.button === 1) onClose(tab.id);
          }}
          onMouseDown={(event) => {
            // A middle press would otherwise start the web view's auto-scroll.
            if (event.button === 1) event.preventDefault();
          }}
          onContextMenu={(event) => showTabMenu(tab, index, event)}
        >
          <DocumentTabIcon className={styles.icon} />
          {renamingId === tab.id ? (
            <TabRenameField
              title={tab.title}
              label={text['tab.renameAria']}
              onDone={(title) => {
                setRenamingId(null);
                if (title !== null && title.trim() !== '') onRename(tab.id, title.trim());
              }}
            />
          ) : (
            <span className={styles.title}>{tab.title}</span>
          )}
          {tab.dirty && <span className={styles.dirty} aria-label={text['tab.dirtyAria']} role="img" />}
          <button
            type="button"
            className={styles.close}
            aria-label={text['tab.closeTabAria'](tab.title)}
            title={closeTitle}
            onClick={() => onClose(tab.id)}
          >
            <CloseGlyph />
          </button>
        </div>
      ))}
      <button
        type="button"
        className={styles.newTab}
        aria-label={text['menu.file.newTab']}
        title={withShortcut(text['menu.file.newTab'], shortcut('file.newTab'))}
        onClick={onNew}
      >
        <PlusGlyph />
      </button>
      {ghost && (
        <div className={styles.ghost} style={{ left: ghost.x, top: ghost.y }} aria-hidden="true">
          {ghost.title}
        </div>
      )}
    </div>
  );
});

/** The tab's title as a text field: Enter or leaving it commits, Escape gives up (null). */
function TabRenameField({ title, label, onDone }: { title: string; label: string; onDone: (title: string | null) => void }) {
  const done = useRef(false);
  const finish = (value: string | null) => {
    if (done.current) return;
    done.current = true;
    onDone(value);
  };
  return (
    <input
      className={styles.rename}
      aria-label={label}
      defaultValue={title}
      autoFocus
      onFocus={(event) => event.currentTarget.select()}
      onPointerDown={(event) => event.stopPropagation()}
      onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
        if (event.key === 'Enter') finish(event.currentTarget.value);
        else if (event.key === 'Escape') finish(null);
        else return;
        event.preventDefault();
        event.stopPropagation();
      }}
      onBlur={(event) => finish(event.currentTarget.value)}
    />
  );
}
