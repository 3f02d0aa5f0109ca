import { describe, expect, it } from 'vitest';
import { resolveKeymap } from '../editor/resolveKeymap';
import { userKeymap } from '../editor/userKeymap';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { createFakeShell } from '../shell/fakeShell';
import { menuCommand } from '../shell/menuService';
import { buildMenuModel, menusFor, type MenuState } from './menuModel';
import { freshMenuState } from './menuStateFixture';
import { buildNativeMenu, syncNativeMenu } from './nativeMenu';

const state: MenuState = { ...freshMenuState, showBaseGrid: false, hasBaseSize: true };

const nativeMenus = (patch: Partial<MenuState> = {}) => menusFor(buildMenuModel(uiTextCatalog.en, { ...state, ...patch }, true), 'native');
const keymapWith = (extras: [string, unknown][] = []) => userKeymap(resolveKeymap(new Map(extras)), 'mac');

describe('the native menu', () => {
  it('sets a menu bar of five submenus whose items carry the keymap accelerators, except where the window takes the key', async () => {
    const fake = createFakeShell();
    const table = await buildNativeMenu(fake, nativeMenus(), keymapWith([['keymap.edit.undo', 'Mod+U']]), () => false);
    const bar = fake.nativeMenu();
    expect(bar?.map((menu) => menu.text)).toEqual(['Ulo Editor', 'File', 'Edit', 'Select', 'View']);
    const edit = bar?.[2].items ?? [];
    expect(edit[0]).toMatchObject({ kind: 'MenuItem', id: 'edit.undo', text: 'Undo', accelerator: 'CmdOrCtrl+U', enabled: false });
    expect(edit.find((item) => item.id === 'edit.copy')).not.toHaveProperty('accelerator');
    expect(edit.find((item) => item.id === 'edit.freeTransform')?.accelerator).toBe('CmdOrCtrl+Shift+T');
    expect(bar?.[1].items.find((item) => item.id === 'file.exportRecipe')).not.toHaveProperty('accelerator');
    expect(bar?.[0].items.at(-1)).toMatchObject({ kind: 'PredefinedMenuItem', item: 'Quit', text: 'Quit Ulo Editor' });
    expect(bar?.[4].items.find((item) => item.id === 'view.pixelGrid')).toMatchObject({ kind: 'CheckMenuItem', checked: true });
    expect(bar?.[4].items.find((item) => item.id === 'view.pixelGrid')).not.toHaveProperty('accelerator');
    expect(table?.get('view.zoomIn')?.action).toBe('onZoomIn');
    expect(table?.has('app.hide')).toBe(false);
  });

  it('never sets the menu of a build abandoned on the way', async () => {
    const fake = createFakeShell();
    let calls = 0;
    const table = await buildNativeMenu(fake, nativeMenus(), keymapWith(), () => ++calls > 20);
    expect(table).toBeNull();
    expect(fake.nativeMenu()).toBeNull();
    expect(fake.calls.some((call) => call.cmd === menuCommand.setAsAppMenu)).toBe(false);
  });

  it('updates enabled flags, ticks and texts in place', async () => {
    const fake = createFakeShell();
    const table = await buildNativeMenu(fake, nativeMenus(), keymapWith(), () => false);
    if (!table) throw new Error('no menu');
    const made = fake.calls.filter((call) => call.cmd === menuCommand.create).length;
    await syncNativeMenu(fake, nativeMenus({ canUndo: true, showGrid: false }), table);
    expect(fake.calls.filter((call) => call.cmd === menuCommand.create)).toHaveLength(made);
    const bar = fake.nativeMenu() ?? [];
    expect(bar[2].items[0]).toMatchObject({ id: 'edit.undo', enabled: true });
    expect(bar[4].items.find((item) => item.id === 'view.pixelGrid')?.checked).toBe(false);
  });

  it('reports a failing menu service', async () => {
    const fake = createFakeShell();
    fake.reply(menuCommand.create, { error: 'Command plugin:menu|new not allowed by ACL' });
    await expect(buildNativeMenu(fake, nativeMenus(), keymapWith(), () => false)).rejects.toBe('Command plugin:menu|new not allowed by ACL');
    expect(fake.nativeMenu()).toBeNull();
  });
});
