import { memo, useLayoutEffect, useMemo, useRef } from 'react';
import { sameProps } from '../chrome/memoWithLatestHandlers';
import { useUiText } from '../editor/uiLanguage';
import type { UserKeymap } from '../editor/userKeymap';
import styles from './MenuBar.module.css';
import { MenuDropdown } from './MenuDropdown';
import { buildMenuModel, disableMissingActions, menusFor, type MenuHandlers, type MenuRowSpec, type MenuState } from './menuModel';
import { MenuLabel, MenuRow, MenuSeparator } from '../chrome/menuRows';

export interface MenuBarProps {
  /** The menu commands; rows whose command is missing show disabled. */
  handlers: Partial<MenuHandlers>;
  state: MenuState;
  keymap: UserKeymap;
  isMac: boolean;
}

/**
 * The commands the window hands in, made anew at each of its renders, as functions that keep their
 * identity while the same commands are there and call the latest: the menus are built again only
 * when a command comes or goes or their state changes.
 */
function useLatestHandlers(handlers: Partial<MenuHandlers>): Partial<MenuHandlers> {
  const latest = useRef(handlers);
  useLayoutEffect(() => {
    latest.current = handlers;
  });
  const present = (Object.keys(handlers) as (keyof MenuHandlers)[]).filter((name) => handlers[name] !== undefined);
  const names = present.join(' ');
  return useMemo(
    () => Object.fromEntries((names === '' ? [] : names.split(' ')).map((name) => [name, () => latest.current[name as keyof MenuHandlers]?.()])),
    [names],
  );
}

/** The menus drawn in the window, where the application has no menu bar of its own. */
export function MenuBar({ handlers, state, keymap, isMac }: MenuBarProps) {
  return <MenuBarView handlers={useLatestHandlers(handlers)} state={state} keymap={keymap} isMac={isMac} />;
}

/** The menus; rendered again only when their state, the commands there or the keymap change. */
const MenuBarView = memo(function MenuBarView({ handlers, state, keymap, isMac }: MenuBarProps) {
  const text = useUiText();
  const menus = useMemo(
    () => disableMissingActions(menusFor(buildMenuModel(text, state, isMac), 'html'), handlers),
    [text, state, isMac, handlers],
  );

  const renderRow = (row: MenuRowSpec, close: () => void) => {
    if (row.kind === 'sep') return <MenuSeparator key={row.id} />;
    if (row.kind === 'label') return <MenuLabel key={row.id}>{row.label}</MenuLabel>;
    if (row.kind === 'predefined') return null;
    const shortcut = row.kbd ?? (row.cmd === undefined ? undefined : keymap.display(row.cmd));
    const choose = () => {
      close();
      if (row.action) handlers[row.action]?.();
    };
    return (
      <MenuRow
        key={row.id}
        rowId={row.id}
        kbd={shortcut}
        checked={row.kind === 'check' && row.checked === true}
        danger={row.danger}
        disabled={row.enabled === false}
        onClick={choose}
      >
        {row.label}
      </MenuRow>
    );
  };

  return (
    <nav className={styles.bar}>
      {menus.map((menu) => (
        <MenuDropdown key={menu.id} label={menu.title} width={menu.width}>
          {(close) => menu.items.map((row) => renderRow(row, close))}
        </MenuDropdown>
      ))}
    </nav>
  );
}, (before, after) => before.handlers === after.handlers && before.keymap === after.keymap && before.isMac === after.isMac && sameProps(before.state, after.state));
