import { describe, expect, it } from 'vitest';
import type { ContextMenuItem } from '../chrome/contextMenu';
import { keymapShortcutText } from '../editor/acceleratorDisplay';
import { defaultKeymap } from '../editor/keymapTable';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { canvasMenuItems, marginMenuItems, type CanvasMenuSpot } from './canvasMenus';

const spot = (overrides: Partial<CanvasMenuSpot> = {}): CanvasMenuSpot => ({
  text: uiTextCatalog.en,
  shortcut: keymapShortcutText(defaultKeymap, 'other'),
  menu: {},
  floating: null,
  onSelection: false,
  rightButtonTaken: false,
  warpTool: false,
  ...overrides,
});

/** Each row as its label with the shortcut after a bar, a separator as "—". */
const rows = (items: readonly ContextMenuItem[]) =>
  items.map((item) => {
    if (item.kind === 'separator') return '—';
    if (item.kind === 'label' || item.kind === 'custom') return '?';
    return item.kbd ? `${item.label} | ${item.kbd}` : item.label;
  });

describe('the canvas menu', () => {
  it('on a selected cell offers the selection commands with their shortcuts', () => {
    expect(rows(canvasMenuItems(spot({ onSelection: true })))).toEqual([
      'Copy | Ctrl+C',
      'Cut | Ctrl+X',
      'New Layer via Copy | Ctrl+J',
      'New Layer via Cut | Ctrl+Shift+J',
      `${uiTextCatalog.en['menu.edit.fill']} | Alt+Backspace`,
      'Delete',
      '—',
      'Trim Layer to Selection',
      'Crop to Selection',
      '—',
      uiTextCatalog.en['slice.createFromSelection'],
      `${uiTextCatalog.en['menu.edit.newBrush']} | Ctrl+B`,
      '—',
      'Paste | Ctrl+V',
      'Paste Image | Ctrl+Shift+V',
      '—',
      `${uiTextCatalog.en['menu.select.invert']} | Ctrl+Shift+I`,
      uiTextCatalog.en['canvas.deselect'],
    ]);
  });

  it('elsewhere offers paste, the canvas commands and the view toggles; paste is off without a clipboard', () => {
    const items = canvasMenuItems(spot({ menu: { canPaste: false, showGrid: false, showOnion: true } }));
    expect(rows(items)).toEqual([
      'Paste | Ctrl+V',
      'Paste Image | Ctrl+Shift+V',
      '—',
      uiTextCatalog.en['menu.edit.canvasSize'],
      'Resize Canvas by Drag',
      '—',
      uiTextCatalog.en['menu.edit.trimCanvas'],
      uiTextCatalog.en['menu.edit.centerContent'],
      '—',
      uiTextCatalog.en['menu.view.pixelGrid'],
      uiTextCatalog.en['menu.view.onionSkin'],
    ]);
    const [paste] = items;
    expect(paste.kind !== 'separator' && 'disabled' in paste && paste.disabled).toBe(true);
    const toggles = items.slice(-2).map((item) => ('checked' in item ? item.checked : null));
    expect(toggles).toEqual([false, true]);
  });

  it('floating pixels offer commit by their kind, and cancel', () => {
    const floating = { x: 0, y: 0, width: 1, height: 1, pixels: [], kind: 'move' as const };
    expect(rows(canvasMenuItems(spot({ floating })))).toEqual(['Commit move', uiTextCatalog.en['dialog.common.cancel']]);
    expect(rows(canvasMenuItems(spot({ floating: { ...floating, kind: undefined } })))[0]).toBe(
      uiTextCatalog.en['canvas.commitPaste'],
    );
  });

  it.each([
    ['a warp tool', { warpTool: true }],
    ['a pen whose right button paints', { rightButtonTaken: true, onSelection: true }],
  ])('stays shut with %s', (_, overrides) => {
    expect(canvasMenuItems(spot(overrides))).toEqual([]);
  });

  it('an unbound command shows no hint, a command without a handler is disabled; the margin menu stays shut while a resize draft is open', () => {
    const items = canvasMenuItems(spot({ onSelection: true, shortcut: () => '' }));
    expect(rows(items)[0]).toBe('Copy');
    const disabledOf = (entry: ContextMenuItem) => ('disabled' in entry ? entry.disabled : undefined);
    expect(disabledOf(items[0])).toBe(true);
    const onCopy = () => {};
    const [copy] = canvasMenuItems(spot({ onSelection: true, menu: { onCopy } }));
    expect(disabledOf(copy)).toBeUndefined();
    expect('onSelect' in copy && copy.onSelect).toBe(onCopy);
    expect(marginMenuItems({ text: uiTextCatalog.en, shortcut: () => '', menu: { canvasResizeOpen: true } })).toEqual([]);
    expect(rows(marginMenuItems({ text: uiTextCatalog.en, shortcut: () => '', menu: {} }))).toHaveLength(8);
  });
});
