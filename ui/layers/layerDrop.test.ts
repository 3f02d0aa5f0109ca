import { describe, expect, it } from 'vitest';
import { dragLead, dropLayers, dropZone, movedLayerSet, resolveLayerDrop, type DropZone } from './layerDrop';
import { nestedLayers as layers } from './layerListFixture';

/** The calls a drop made to its action. */
function dropCalls(request: { targetId: string; draggedId: string; selected?: string[]; zone?: DropZone; reorderOnly?: boolean }) {
  const calls: unknown[][] = [];
  dropLayers(layers, {
    selected: [],
    zone: 'above',
    reorderOnly: false,
    ...request,
    action: (...args) => calls.push(args),
  });
  return calls;
}

describe('dropZone', () => {
  it.each([
    [0.1, true, 'above'],
    [0.25, true, 'into'],
    [0.5, true, 'into'],
    [0.75, true, 'into'],
    [0.9, true, 'below'],
    [0.49, false, 'above'],
    [0.5, false, 'below'],
  ] as const)('fraction %d of a row (group: %s) drops %s', (fraction, isGroup, zone) => {
    expect(dropZone(fraction, isGroup)).toBe(zone);
  });
});

describe('what a drag carries', () => {
  it('carries the selection bottom first, leaving out layers whose group goes along', () => {
    expect(movedLayerSet(layers, ['top', 'c', 'g2', 'a'], 'c')).toEqual(['a', 'g2', 'top']);
  });

  it('carries the dragged layer alone when it is not among several selected', () => {
    expect(movedLayerSet(layers, ['a', 'b'], 'top')).toEqual(['top']);
    expect(movedLayerSet(layers, ['a'], 'a')).toEqual(['a']);
  });

  it('is led by the dragged layer, or by its outermost carried group', () => {
    expect(dragLead(layers, ['a', 'g2', 'top'], 'c')).toBe('g2');
    expect(dragLead(layers, ['g1', 'top'], 'c')).toBe('g1');
    expect(dragLead(layers, ['a', 'top'], 'a')).toBe('a');
  });
});

describe('resolveLayerDrop', () => {
  it.each([
    ['into a group: on top of its children', 'g1', 'into', ['top'], 'top', { to: 3, parentId: 'g1' }],
    ['above a sibling inside a group', 'b', 'above', ['top'], 'top', { to: 2, parentId: 'g1' }],
    ['below a sibling inside a group', 'b', 'below', ['top'], 'top', { to: 1, parentId: 'g1' }],
    ['above the top layer, counted without the lead', 'top', 'above', ['bg'], 'bg', { to: 2, parentId: null }],
    ['into a group the lead already sits in', 'g1', 'into', ['a'], 'a', { to: 2, parentId: 'g1' }],
  ] as const)('%s', (_, target, zone, moved, lead, destination) => {
    expect(resolveLayerDrop(layers, target, moved, zone, lead)).toEqual(destination);
  });

  it.each([
    ['onto a moved layer', 'a', 'below', ['a', 'top'], 'top'],
    ['into a layer that is no group', 'a', 'into', ['top'], 'top'],
    ['a group into itself', 'g1', 'into', ['g1'], 'g1'],
    ['a group into its own child group', 'g2', 'into', ['g1'], 'g1'],
    ['a group beside a layer inside itself', 'c', 'above', ['g1'], 'g1'],
    ['onto a layer that is gone', 'gone', 'above', ['top'], 'top'],
  ] as const)('refuses a drop %s', (_, target, zone, moved, lead) => {
    expect(resolveLayerDrop(layers, target, moved, zone, lead)).toBeNull();
  });
});

describe('dropLayers', () => {
  it('moves one layer next to the target, without a list of ids', () => {
    expect(dropCalls({ targetId: 'b', draggedId: 'top', zone: 'below' })).toEqual([['top', 1, 'g1']]);
  });

  it('moves several selected layers around the lead and hands over the whole set', () => {
    expect(dropCalls({ targetId: 'bg', draggedId: 'top', selected: ['top', 'a'], zone: 'above' })).toEqual([
      ['top', 1, null, ['a', 'top']],
    ]);
  });

  it('does nothing for a refused drop', () => {
    expect(dropCalls({ targetId: 'c', draggedId: 'g1', zone: 'above' })).toEqual([]);
  });

  describe('while a frame order is edited', () => {
    it('reorders among siblings onto the target place whatever the zone', () => {
      expect(dropCalls({ targetId: 'g2', draggedId: 'a', zone: 'into', reorderOnly: true })).toEqual([['a', 2, 'g1']]);
      expect(dropCalls({ targetId: 'a', draggedId: 'g2', zone: 'above', reorderOnly: true })).toEqual([['g2', 0, 'g1']]);
    });

    it('refuses a target under another parent or the dragged layer itself', () => {
      expect(dropCalls({ targetId: 'top', draggedId: 'a', reorderOnly: true })).toEqual([]);
      expect(dropCalls({ targetId: 'a', draggedId: 'a', reorderOnly: true })).toEqual([]);
    });

    it('takes along only the selected siblings of the lead', () => {
      expect(dropCalls({ targetId: 'g2', draggedId: 'b', selected: ['a', 'b', 'top'], reorderOnly: true })).toEqual([
        ['b', 2, 'g1', ['a', 'b']],
      ]);
      expect(dropCalls({ targetId: 'g2', draggedId: 'b', selected: ['b', 'top'], reorderOnly: true })).toEqual([
        ['b', 2, 'g1'],
      ]);
    });
  });
});
