import { createContext, useContext, type ReactNode } from 'react';

/** One row of the context menu. */
export type ContextMenuItem =
  | { kind: 'separator' }
  | { kind: 'label'; label: string }
  | { kind: 'custom'; node: ReactNode }
  | ContextMenuAction;

export interface ContextMenuAction {
  kind?: 'action';
  label: string;
  icon?: ReactNode;
  /** The shortcut text shown at the row's end. */
  kbd?: string;
  checked?: boolean;
  danger?: boolean;
  disabled?: boolean;
  onSelect: () => void;
}

/** Where the menu opens: at the pointer ("point"), or ending at it ("end"). */
export type ContextMenuAlign = 'point' | 'end';

export interface ContextMenuOptions {
  align?: ContextMenuAlign;
  /** Called once when this menu closes, however it closes. */
  onClose?: () => void;
}

/** The pointer event a menu opens at. */
export interface MenuOpeningEvent {
  clientX: number;
  clientY: number;
  preventDefault(): void;
  stopPropagation(): void;
}

/** Opens the window's one context menu at the event's pointer position; an empty list closes it. */
export type OpenMenu = (event: MenuOpeningEvent, items: readonly ContextMenuItem[], options?: ContextMenuOptions) => void;

export const ContextMenuContext = createContext<OpenMenu | null>(null);

/** The window's context menu; components reach it only through this hook. */
export function useContextMenu(): OpenMenu {
  const openMenu = useContext(ContextMenuContext);
  if (!openMenu) throw new Error('useContextMenu must be used inside <ContextMenuProvider>');
  return openMenu;
}
