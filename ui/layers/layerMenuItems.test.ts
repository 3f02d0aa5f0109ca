import { describe, expect, it } from 'vitest';
import type { ContextMenuAction, ContextMenuItem } from '../chrome/contextMenu';
import type { LayerRow } from '../editor/editorSnapshot';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { layerMenuItems, type LayerMenuActions, type LayerMenuInput } from './layerMenuItems';
import { nestedLayers } from './layerListFixture';

const text = uiTextCatalog.en;

/** Every action records its name and arguments. */
function recordingActions(calls: unknown[][]): LayerMenuActions {
  return new Proxy({} as LayerMenuActions, {
    get: (_target, name) => (...args: unknown[]) => calls.push([name, ...args]),
  });
}

function menuFor(layerId: string, overrides: Partial<LayerMenuInput> = {}, layers: readonly LayerRow[] = nestedLayers) {
  const calls: unknown[][] = [];
  const items = layerMenuItems({
    layer: layers.find((layer) => layer.id === layerId)!,
    layers,
    selected: [layerId],
    locked: false,
    soloLayerId: null,
    clipboardLayers: 0,
    actions: recordingActions(calls),
    text,
    shortcut: () => '',
    ...overrides,
  });
  const actions = items.filter((item): item is ContextMenuAction => item.kind === undefined || item.kind === 'action');
  const item = (label: string) => {
    const found = actions.find((action) => action.label === label);
    if (!found) throw new Error(`no item ${label}`);
    return found;
  };
  const choose = (label: string) => {
    item(label).onSelect();
    return calls;
  };
  return { items, labels: actions.map((action) => action.label), item, choose };
}

const separatorCount = (items: readonly ContextMenuItem[]) => items.filter((item) => item.kind === 'separator').length;

describe('the merge item', () => {
  it.each([
    ['merges the layer with the sibling below it', 'b', ['b'], 'Merge Down', ['a', 'b']],
    ['flattens a group', 'g2', ['g2'], 'Flatten Group', ['g2']],
    ['merges a selection of siblings bottom first', 'a', ['b', 'a'], 'Merge 2 Layers', ['a', 'b']],
  ] as const)('%s', (_, clicked, selected, label, merged) => {
    expect(menuFor(clicked, { selected }).choose(label)).toEqual([['onMergeLayers', merged]]);
  });

  it('is disabled on the bottom-most layer of a group', () => {
    expect(menuFor('a').item('Merge Down').disabled).toBe(true);
  });
});

describe('the layer menu', () => {
  it('copies the whole selection when the clicked layer is among several selected', () => {
    expect(menuFor('a', { selected: ['a', 'top'] }).choose('Copy 2 Layers')).toEqual([['onCopyLayers', ['a', 'top']]]);
    expect(menuFor('a', { selected: ['b', 'top'] }).choose('Copy Layer')).toEqual([['onCopyLayers', ['a']]]);
  });

  it('offers pasting only while the clipboard holds layers', () => {
    expect(menuFor('a').labels).not.toContain('Paste Layers (2)');
    expect(menuFor('a', { clipboardLayers: 2 }).choose('Paste Layers (2)')).toEqual([['onPasteLayers', 'a']]);
  });

  it('disables grouping a selection that spans two parents, and groups one that does not', () => {
    expect(menuFor('a', { selected: ['a', 'top'] }).item('Group Layers').disabled).toBe(true);
    expect(menuFor('b', { selected: ['b', 'a'] }).choose('Group Layers')).toEqual([['onGroupLayers', ['a', 'b']]]);
  });

  it('offers ungroup and folding for a group instead of grouping, and no alpha lock', () => {
    const { labels } = menuFor('g1');
    expect(labels).toEqual(expect.arrayContaining(['Ungroup', 'Collapse group']));
    expect(labels).not.toContain('Group Layers');
    expect(labels).not.toContain('Alpha lock');
  });

  it('disables the lock item when only a group locks the layer, and deleting the last layer', () => {
    expect(menuFor('a', { locked: true }).item('Locked')).toMatchObject({ checked: true, disabled: true });
    const single = [nestedLayers[0]];
    expect(menuFor('bg', {}, single).item('Delete Layer').disabled).toBe(true);
    expect(menuFor('bg').item('Delete Layer').disabled).toBe(false);
  });

  it('adds the part items and a separator only when parts are offered', () => {
    const parts = {
      hasClips: true,
      onOpenPlace: () => {},
      onEnter: () => {},
      onBake: () => {},
      onDetach: () => {},
      onFit: () => {},
      onMake: () => {},
      onMakeRange: () => {},
      onSpriteSheet: () => {},
      onExportUlo: () => {},
      onSetPlacementRange: () => {},
    };
    const plain = menuFor('a');
    const withParts = menuFor('a', { partHandlers: parts });
    expect(plain.labels).not.toContain(text['menu.makePart']);
    expect(withParts.labels).toEqual(expect.arrayContaining([text['menu.makePart'], text['menu.placePart']]));
    expect(separatorCount(withParts.items)).toBe(separatorCount(plain.items) + 1);
  });
});
