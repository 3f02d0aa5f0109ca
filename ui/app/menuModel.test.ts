import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { buildMenuModel, disableMissingActions, menusFor, menuStructureKey, type MenuSpec, type MenuState } from './menuModel';
import { freshMenuState } from './menuStateFixture';

const model = (patch: Partial<MenuState> = {}, mac = false) => buildMenuModel(uiTextCatalog.en, { ...freshMenuState, ...patch }, mac);
const row = (menus: MenuSpec[], id: string) => menus.flatMap((menu) => menu.items).find((candidate) => candidate.id === id);

describe('the menu model', () => {
  it('gives every row a unique id and every actionable row a label and an action', () => {
    const rows = model({ undoToggleMode: true, hasVariants: true }).flatMap((menu) => menu.items);
    expect(new Set(rows.map((r) => r.id)).size).toBe(rows.length);
    for (const r of rows.filter((candidate) => candidate.kind === 'item' || candidate.kind === 'check')) {
      expect(r.label, r.id).toMatch(/\S/);
      expect(r.action, r.id).toMatch(/^on[A-Z]/);
    }
  });

  it('keeps the app menu, the fullscreen row and their separators out of the window, and the html rows out of the native menu', () => {
    const html = menusFor(model(), 'html');
    expect(html.map((menu) => menu.id)).toEqual(['file', 'edit', 'select', 'view']);
    expect(row(html, 'view.fullscreen')).toBeUndefined();
    expect(row(html, 'file.settings')?.cmd).toBe('app.settings');
    const native = menusFor(model(), 'native');
    expect(native.map((menu) => menu.id)).toEqual(['app', 'file', 'edit', 'select', 'view']);
    expect(row(native, 'file.ioLabel')).toBeUndefined();
    expect(row(native, 'file.sep5')).toBeUndefined();
    expect(row(native, 'view.sep3')?.kind).toBe('sep');
  });

  it('reads enabled flags and ticks from the state', () => {
    expect(row(model(), 'edit.undo')).toMatchObject({ label: 'Undo', cmd: 'edit.undo', enabled: false });
    expect(row(model({ canUndo: true }), 'edit.undo')?.enabled).toBe(true);
    expect(row(model(), 'edit.cut')?.enabled).toBe(false);
    expect(row(model({ hasSelection: true }), 'edit.cropToSelection')?.enabled).toBe(true);
    expect(row(model(), 'view.underlay')).toMatchObject({ enabled: false, checked: false });
    expect(row(model({ underlayVisible: true }), 'view.underlay')).toMatchObject({ enabled: true, checked: true });
    expect(row(model({ showGrid: false }), 'view.pixelGrid')?.checked).toBe(false);
  });

  it('names the base grid as unset and leaves it unticked without a base size', () => {
    expect(row(model(), 'view.baseGrid')).toMatchObject({ label: 'Base Grid (no base size)…', checked: false });
    expect(row(model({ hasBaseSize: true }), 'view.baseGrid')).toMatchObject({ label: 'Base Grid', checked: true });
  });

  it('swaps the undo rows in toggle mode and writes Step Backward for the platform', () => {
    const toggle = model({ undoToggleMode: true, canRedo: true });
    expect(row(toggle, 'edit.undo')).toMatchObject({ label: 'Toggle Last State', enabled: true });
    expect(row(toggle, 'edit.stepBackward')).toMatchObject({ kbd: 'Ctrl+Alt+Z', accelerator: 'CmdOrCtrl+Alt+Z', enabled: false });
    expect(row(model({ undoToggleMode: true }, true), 'edit.stepBackward')?.kbd).toBe('⌥⌘Z');
    expect(row(toggle, 'edit.redo')?.label).toBe('Step Forward');
  });

  it('composes the flip and mirror labels', () => {
    expect(row(model(), 'edit.flip.document.v')?.label).toBe('Flip Entire Document: Vertical');
    expect(row(model(), 'edit.mirrorHalf.l2r')?.label).toBe('Mirror Half: Left to Right');
    expect(row(buildMenuModel(uiTextCatalog.ja, freshMenuState, false), 'edit.undo')?.label).toBe(uiTextCatalog.ja['menu.edit.undo']);
  });

  it('leaves the native accelerator off the keys the window handles itself', () => {
    const without = model()
      .flatMap((menu) => menu.items)
      .filter((r) => r.nativeAccel === false)
      .map((r) => r.id);
    expect(without).toEqual(['edit.copy', 'edit.cut', 'edit.paste', 'edit.pasteImage', 'edit.fill', 'edit.fillBg', 'view.pixelGrid', 'view.focusMode']);
  });

  it('changes the structure key only when rows come or go', () => {
    const key = menuStructureKey(model());
    expect(menuStructureKey(model({ canUndo: true, showGrid: false }))).toBe(key);
    expect(menuStructureKey(model({ undoToggleMode: true }))).not.toBe(key);
    expect(menuStructureKey(model({ hasVariants: true }))).not.toBe(key);
    expect(menuStructureKey(model({ hasVariants: true }))).toContain('file.exportPng,file.exportVariants,file.exportGif');
    expect(key.split('|')[3]).toBe('select:select.all,select.invert,select.sep1,select.deselect,select.sep2,select.save');
  });

  it('disables the rows whose action the window does not offer', () => {
    const menus = disableMissingActions(model({ canUndo: true }), { onUndo: () => {} });
    expect(row(menus, 'edit.undo')?.enabled).toBe(true);
    expect(row(menus, 'edit.redo')?.enabled).toBe(false);
    expect(row(menus, 'file.save')?.enabled).toBe(false);
    expect(row(menus, 'file.sep1')).not.toHaveProperty('enabled');
  });
});
