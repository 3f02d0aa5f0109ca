/*
 * The shell's native menu calls as the interface makes them. Every item is made by
 * `plugin:menu|new` {kind, options}, which answers the item's resource id; submenus and the menu
 * take their items' ids. Choosing an item makes the host send the event `menuActionEvent` with
 * {id}, the id the item was made with.
 */

export const menuCommand = {
  create: 'plugin:menu|new',
  setAsAppMenu: 'plugin:menu|set_as_app_menu',
  setText: 'plugin:menu|set_text',
  setEnabled: 'plugin:menu|set_enabled',
  setChecked: 'plugin:menu|set_checked',
} as const;

export const menuActionEvent = 'ulo://menu';

export type NativeItemKind = 'MenuItem' | 'CheckMenuItem' | 'PredefinedMenuItem' | 'Submenu' | 'Menu';

/** The options of a new native item; which ones apply depends on the kind. */
export interface NativeItemOptions {
  id?: string;
  text?: string;
  accelerator?: string;
  enabled?: boolean;
  checked?: boolean;
  /** A predefined item: "Separator" or a system entry such as "Quit". */
  item?: string;
  /** The resource ids of a submenu's or menu's items, in order. */
  items?: number[];
}
