import type { UserKeymap } from '../editor/userKeymap';
import type { ShellPort } from '../shell';
import { menuCommand, type NativeItemKind, type NativeItemOptions } from '../shell/menuService';
import type { MenuHandlerName, MenuRowSpec, MenuSpec } from './menuModel';

/** A native item the menu keeps by its row id, for state updates and for its action. */
export interface NativeMenuEntry {
  rid: number;
  kind: 'item' | 'check';
  action: MenuHandlerName | undefined;
}

export type NativeMenuTable = ReadonlyMap<string, NativeMenuEntry>;

async function createItem(port: ShellPort, kind: NativeItemKind, options: NativeItemOptions): Promise<number> {
  const rid = await port.invoke(menuCommand.create, { kind, options });
  if (typeof rid !== 'number') throw new Error(`the menu service answered ${JSON.stringify(rid)} for a new ${kind}`);
  return rid;
}

/** The accelerator a row's native item carries; none where the window handles the key itself. */
function rowAccelerator(row: MenuRowSpec, keymap: UserKeymap): string | undefined {
  if (row.nativeAccel === false) return undefined;
  const text = row.accelerator ?? (row.cmd === undefined ? '' : keymap.accelerator(row.cmd));
  return text === '' ? undefined : text;
}

/**
 * Builds the application menu bar through the shell and sets it, unless `cancelled` turns true on
 * the way (a newer build then takes over and this one never sets its menu). Answers the table of
 * actionable items, or null when cancelled.
 */
export async function buildNativeMenu(
  port: ShellPort,
  menus: readonly MenuSpec[],
  keymap: UserKeymap,
  cancelled: () => boolean,
): Promise<NativeMenuTable | null> {
  const table = new Map<string, NativeMenuEntry>();
  const submenus: number[] = [];
  for (const menu of menus) {
    const items: number[] = [];
    for (const row of menu.items) {
      if (cancelled()) return null;
      if (row.kind === 'label') continue;
      if (row.kind === 'sep') {
        items.push(await createItem(port, 'PredefinedMenuItem', { item: 'Separator' }));
      } else if (row.kind === 'predefined') {
        items.push(await createItem(port, 'PredefinedMenuItem', { item: row.item, text: row.label }));
      } else {
        const check = row.kind === 'check';
        const options: NativeItemOptions = { id: row.id, text: row.label, enabled: row.enabled ?? true };
        const accelerator = rowAccelerator(row, keymap);
        if (accelerator !== undefined) options.accelerator = accelerator;
        if (check) options.checked = row.checked ?? false;
        const rid = await createItem(port, check ? 'CheckMenuItem' : 'MenuItem', options);
        table.set(row.id, { rid, kind: row.kind, action: row.action });
        items.push(rid);
      }
    }
    if (cancelled()) return null;
    submenus.push(await createItem(port, 'Submenu', { text: menu.title, items }));
  }
  if (cancelled()) return null;
  const bar = await createItem(port, 'Menu', { items: submenus });
  if (cancelled()) return null;
  await port.invoke(menuCommand.setAsAppMenu, { rid: bar });
  return table;
}

/** Brings the built items' texts, enabled flags and ticks up to date, all at once. */
export async function syncNativeMenu(port: ShellPort, menus: readonly MenuSpec[], table: NativeMenuTable): Promise<void> {
  const updates: Promise<unknown>[] = [];
  for (const row of menus.flatMap((menu) => menu.items)) {
    const entry = table.get(row.id);
    if (!entry) continue;
    updates.push(port.invoke(menuCommand.setText, { rid: entry.rid, text: row.label ?? '' }));
    updates.push(port.invoke(menuCommand.setEnabled, { rid: entry.rid, enabled: row.enabled ?? true }));
    if (entry.kind === 'check') updates.push(port.invoke(menuCommand.setChecked, { rid: entry.rid, checked: row.checked ?? false }));
  }
  await Promise.all(updates);
}
