import { describe, expect, it } from 'vitest';
import { layerDisplayRows } from './layerDisplayRows';
import { nestedLayers as layers } from './layerListFixture';
import { clickLayerSelection, groupableSelection } from './layerSelectionRules';

const rows = layerDisplayRows(layers).map((row) => row.layer);
const plain = { shift: false, toggle: false };

describe('clickLayerSelection', () => {
  it('selects the rows between the active and the clicked layer that share their parent, keeping the active layer', () => {
    expect(clickLayerSelection(rows, ['a'], 'a', 'g2', { shift: true, toggle: false })).toEqual({
      selection: ['g2', 'b', 'a'],
      activate: false,
    });
  });

  it('selects only the clicked layer, made active, when a Shift-click crosses groups', () => {
    expect(clickLayerSelection(rows, ['b'], 'b', 'c', { shift: true, toggle: false })).toEqual({
      selection: ['c'],
      activate: true,
    });
  });

  it('toggles the clicked layer with Cmd/Ctrl and still activates it', () => {
    expect(clickLayerSelection(rows, ['a'], 'a', 'a', { shift: false, toggle: true })).toEqual({ selection: [], activate: true });
    expect(clickLayerSelection(rows, ['a'], 'a', 'top', { shift: false, toggle: true })).toEqual({
      selection: ['a', 'top'],
      activate: true,
    });
  });

  it('selects the clicked layer alone on a plain click', () => {
    expect(clickLayerSelection(rows, ['a', 'b'], 'a', 'bg', plain)).toEqual({ selection: ['bg'], activate: true });
  });
});

describe('groupableSelection', () => {
  it.each([
    ['the selection bottom first when the clicked layer is in it', ['b', 'a'], 'a', ['a', 'b']],
    ['the clicked layer alone when it is outside the selection', ['a', 'b'], 'top', ['top']],
    ['the clicked layer alone when it is all that is selected', ['a'], 'a', ['a']],
    ['none when the selection spans two parents', ['a', 'top'], 'a', null],
    ['none when a selected layer is gone', ['a', 'gone'], 'a', null],
  ] as const)('gives %s', (_, selected, clicked, expected) => {
    expect(groupableSelection(layers, selected, clicked)).toEqual(expected);
  });
});
