import { useEffect, useMemo, useRef, useState } from 'react';
import type { UserKeymap } from '../editor/userKeymap';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { listen, shell } from '../shell';
import { menuActionEvent } from '../shell/menuService';
import { isMacPlatform } from '../editor/macPlatform';
import { buildMenuModel, disableMissingActions, menusFor, menuStructureKey, type MenuHandlers, type MenuState } from './menuModel';
import { buildNativeMenu, syncNativeMenu, type NativeMenuTable } from './nativeMenu';

/** The application has a menu bar of its own only on a Mac, inside the shell. */
export function nativeMenuAvailable(): boolean {
  return shell().kind !== 'browser' && isMacPlatform();
}

export interface NativeMenuSyncInput {
  handlers: Partial<MenuHandlers>;
  state: MenuState;
  keymap: UserKeymap;
  text: UiTextTable;
}

/**
 * Puts the menus into the application's own menu bar where there is one and keeps it in step: a
 * change of texts, keymap or rows rebuilds it whole, any other state change only updates texts,
 * ticks and enabled flags. True once the native menu is in place; until then (and for good when
 * building fails) the window draws its own menu bar.
 */
export function useNativeMenuSync({ handlers, state, keymap, text }: NativeMenuSyncInput): boolean {
  const [available] = useState(nativeMenuAvailable);
  const stateText = JSON.stringify(state);
  const offered = Object.keys(handlers).join(',');
  const menus = useMemo(() => {
    const state = JSON.parse(stateText) as MenuState;
    const present = Object.fromEntries(offered.split(',').map((name) => [name, () => {}]));
    return disableMissingActions(menusFor(buildMenuModel(text, state, true), 'native'), present);
  }, [text, stateText, offered]);
  const structure = menuStructureKey(menus);
  const [builds, setBuilds] = useState(0);
  const table = useRef<NativeMenuTable | null>(null);
  const latest = useRef({ handlers, menus });
  useEffect(() => {
    latest.current = { handlers, menus };
  });

  useEffect(() => {
    if (!available) return;
    let cancelled = false;
    buildNativeMenu(shell(), latest.current.menus, keymap, () => cancelled)
      .then((built) => {
        if (cancelled || !built) return;
        table.current = built;
        setBuilds((count) => count + 1);
      })
      .catch((error: unknown) => {
        if (!cancelled) console.error('Building the native menu failed; the in-window menu is used instead:', error);
      });
    return () => {
      cancelled = true;
    };
  }, [available, text, keymap, structure]);

  useEffect(() => () => void (table.current = null), []);

  useEffect(() => {
    const built = table.current;
    if (builds === 0 || !built) return;
    syncNativeMenu(shell(), menus, built).catch((error: unknown) => console.error('Failed to sync native menu state:', error));
  }, [builds, menus]);

  useEffect(() => {
    if (!available) return;
    return listen(menuActionEvent, (payload) => {
      const id = (payload as { id?: unknown } | null)?.id;
      const action = typeof id === 'string' ? table.current?.get(id)?.action : undefined;
      if (action) latest.current.handlers[action]?.();
    });
  }, [available]);

  return builds > 0;
}
