import { useEffect, useState, type PointerEvent, type ReactNode } from 'react';
import { useContextMenu } from '../chrome/contextMenu';
import { useUiText } from '../editor/uiLanguage';
import { openDockChip } from './openDockChip';
import styles from './PanelDock.module.css';

/** One panel the dock can show. */
export interface DockTab {
  key: string;
  label: string;
  icon: ReactNode;
  count?: number;
  /** Blinks on the closed chip while something runs in the panel. */
  dot?: boolean;
  /** False: appearing, the panel waits to be chosen rather than opening itself. */
  opensWhenAdded?: false;
  /** The panel with the chip strip as its title; null for a panel shown detached. */
  render: (chips: ReactNode) => ReactNode;
}

export interface PanelDockProps {
  tabs: readonly DockTab[];
  height: number;
  onResizeStart: (pointerY: number) => void;
  onResizeMove: (pointerY: number) => void;
  onResizeEnd: () => void;
  onResizeReset: () => void;
  onActiveChange?: (key: string) => void;
  onDetach?: (key: string) => void;
  /** A panel to open once it is there (a row started renaming in it); each request carries a new number. */
  openRequest?: { key: string; seq: number } | null;
}

function chipName(tab: DockTab): string {
  return tab.count === undefined ? tab.label : `${tab.label} (${tab.count})`;
}

/**
 * The library panels under the palette, one at a time: a strip of chips chooses the open one (a
 * panel that appears opens itself), the top edge resizes the dock, and a chip's menu detaches its
 * panel into a window.
 */
export function PanelDock({
  tabs,
  height,
  onResizeStart,
  onResizeMove,
  onResizeEnd,
  onResizeReset,
  onActiveChange,
  onDetach,
  openRequest = null,
}: PanelDockProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const keys = tabs.map((tab) => tab.key);
  const keysText = keys.join('\n');
  const [choice, setChoice] = useState(() => ({ keysText, keys, open: openDockChip([], keys, null) }));
  let open = choice.open;
  if (choice.keysText !== keysText) {
    const waiting = new Set(tabs.filter((tab) => tab.opensWhenAdded === false).map((tab) => tab.key));
    open = openDockChip(choice.keys, keys, choice.open, waiting);
    setChoice({ keysText, keys, open });
  }
  const [servedRequest, setServedRequest] = useState(openRequest?.seq ?? 0);
  if (openRequest && openRequest.seq !== servedRequest && keys.includes(openRequest.key)) {
    open = openRequest.key;
    setServedRequest(openRequest.seq);
    setChoice({ keysText, keys, open });
  }
  const [resizing, setResizing] = useState<number | null>(null);

  useEffect(() => {
    if (open !== null) onActiveChange?.(open);
    // Only a change of the open chip is reported, not a new callback.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  if (tabs.length === 0) return null;
  const openTab = tabs.find((tab) => tab.key === open) ?? tabs[0];
  const choose = (key: string) => setChoice((current) => ({ ...current, open: key }));

  const chips = (
    <div className={styles.chips} role="tablist" data-dock-chips="">
      {tabs.map((tab) => {
        const isOpen = tab.key === openTab.key;
        return (
          <button
            key={tab.key}
            type="button"
            role="tab"
            className={styles.chip}
            aria-selected={isOpen}
            aria-label={chipName(tab)}
            title={chipName(tab)}
            data-dock-chip={tab.key}
            onClick={() => choose(tab.key)}
            onContextMenu={
              onDetach
                ? (event) => openMenu(event, [{ label: text['dock.detach'], onSelect: () => onDetach(tab.key) }])
                : undefined
            }
          >
            <span className={styles.chipIcon}>{tab.icon}</span>
            {isOpen && <span className={styles.chipLabel}>{tab.label}</span>}
            {!isOpen && tab.dot && <span className={styles.dot} aria-hidden="true" />}
          </button>
        );
      })}
    </div>
  );

  const endResize = (event: PointerEvent<HTMLDivElement>) => {
    if (resizing !== event.pointerId) return;
    setResizing(null);
    onResizeEnd();
  };

  return (
    <section className={styles.dock} style={{ height }} data-panel-dock="" data-open-chip={openTab.key}>
      <div
        className={styles.resizer}
        role="separator"
        aria-orientation="horizontal"
        aria-label={text['dock.resizeAria']}
        title={text['dock.resizeHint']}
        data-resizing={resizing !== null}
        onPointerDown={(event) => {
          if (event.button !== 0) return;
          event.preventDefault();
          event.currentTarget.setPointerCapture(event.pointerId);
          setResizing(event.pointerId);
          onResizeStart(event.clientY);
        }}
        onPointerMove={(event) => {
          if (resizing === event.pointerId) onResizeMove(event.clientY);
        }}
        onPointerUp={endResize}
        onPointerCancel={endResize}
        onDoubleClick={onResizeReset}
      />
      <div className={styles.body}>{openTab.render(chips)}</div>
    </section>
  );
}
