import { menuCommand, type NativeItemKind, type NativeItemOptions } from './menuService';

/** One native item as the fake shell holds it. */
export interface FakeNativeItem extends NativeItemOptions {
  kind: NativeItemKind;
}

/** A menu of the application menu bar as set, with its items resolved. */
export interface FakeNativeMenu {
  text: string;
  items: FakeNativeItem[];
}

export interface FakeNativeMenuService {
  /** Answers a native menu call, or returns `unhandled` for other commands. */
  answer(cmd: string, args: Record<string, unknown>): unknown;
  /** The application menu bar as last set, or null before one was set. */
  appMenu(): FakeNativeMenu[] | null;
}

export const unhandled = Symbol('unhandled');

/**
 * The native menu service of the fake shell: it keeps every item made, applies the updates made
 * to them and shows the application menu that was set, so tests see what the native menu received.
 */
export function createFakeNativeMenu(): FakeNativeMenuService {
  const items = new Map<number, FakeNativeItem>();
  let nextId = 1;
  let appMenuId: number | null = null;

  const itemOf = (args: Record<string, unknown>): FakeNativeItem => {
    const item = items.get(Number(args.rid));
    if (!item) throw `menu item ${String(args.rid)} not found`;
    return item;
  };
  const resolve = (ids: readonly number[] | undefined) => (ids ?? []).map((id) => items.get(id)).filter((item) => item !== undefined);

  return {
    answer(cmd, args) {
      switch (cmd) {
        case menuCommand.create: {
          const id = nextId++;
          items.set(id, { kind: args.kind as NativeItemKind, ...(args.options as NativeItemOptions) });
          return id;
        }
        case menuCommand.setAsAppMenu:
          itemOf(args);
          appMenuId = Number(args.rid);
          return null;
        case menuCommand.setText:
          itemOf(args).text = String(args.text);
          return null;
        case menuCommand.setEnabled:
          itemOf(args).enabled = Boolean(args.enabled);
          return null;
        case menuCommand.setChecked:
          itemOf(args).checked = Boolean(args.checked);
          return null;
        default:
          return unhandled;
      }
    },
    appMenu() {
      const bar = appMenuId === null ? undefined : items.get(appMenuId);
      if (!bar) return null;
      return resolve(bar.items).map((submenu) => ({ text: submenu.text ?? '', items: resolve(submenu.items) }));
    },
  };
}
