import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { ContextMenuContext, type ContextMenuAlign, type ContextMenuItem, type OpenMenu } from './contextMenu';
import { ContextMenuPopup } from './ContextMenuPopup';

interface OpenContextMenu {
  /** Tells a menu from the one before it, so that each is measured afresh. */
  serial: number;
  x: number;
  y: number;
  items: readonly ContextMenuItem[];
  align: ContextMenuAlign;
}

/** Whether the web view's own text menu (copy, paste, …) belongs to this target. */
function editsText(target: EventTarget | null): boolean {
  return (
    target instanceof HTMLInputElement ||
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLElement && target.isContentEditable)
  );
}

/**
 * Holds the window's one context menu and hands `openMenu` to everything inside. The web view's
 * own context menu is kept away everywhere except in text fields.
 */
export function ContextMenuProvider({ children }: { children: ReactNode }) {
  const [menu, setMenu] = useState<OpenContextMenu | null>(null);
  const pendingOnClose = useRef<(() => void) | null>(null);
  const serial = useRef(0);

  const takeOnClose = () => {
    const onClose = pendingOnClose.current;
    pendingOnClose.current = null;
    onClose?.();
  };

  const close = useCallback(() => {
    setMenu(null);
    takeOnClose();
  }, []);

  const openMenu = useCallback<OpenMenu>((event, items, options = {}) => {
    event.preventDefault();
    event.stopPropagation();
    takeOnClose();
    if (items.length === 0) {
      setMenu(null);
      return;
    }
    pendingOnClose.current = options.onClose ?? null;
    serial.current++;
    setMenu({ serial: serial.current, x: event.clientX, y: event.clientY, items, align: options.align ?? 'point' });
  }, []);

  useEffect(() => {
    const keepSystemMenuAway = (event: MouseEvent) => {
      if (!editsText(event.target)) event.preventDefault();
    };
    window.addEventListener('contextmenu', keepSystemMenuAway, true);
    return () => window.removeEventListener('contextmenu', keepSystemMenuAway, true);
  }, []);

  return (
    <ContextMenuContext value={openMenu}>
      {children}
      {menu && (
        <ContextMenuPopup key={menu.serial} x={menu.x} y={menu.y} items={menu.items} align={menu.align} onClose={close} />
      )}
    </ContextMenuContext>
  );
}
