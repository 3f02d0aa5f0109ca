import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { layerAtPixel, moveLayers, moveTargetLayerIds } from './moveTargets';

/** 2 × 1: group G (over g1, g2) and plain layers; every image layer holds a pixel at x = 0. */
function targetsDocument() {
  const layers = [
    layer('low'),
    layer('G', { kind: 'group' }),
    layer('g1', { parentId: 'G' }),
    layer('g2', { parentId: 'G', visible: false }),
    layer('locked', { locked: true }),
    layer('top'),
  ];
  const cels = layers
    .filter((entry) => entry.kind !== 'group')
    .map((entry) => cel(entry.id, 'f1', Uint8Array.of(1, entry.id === 'low' ? 1 : 0)));
  return fixtureDocument({ width: 2, height: 1, layers, cels: new Map(cels.map((entry) => [celKey(entry.layerId, 'f1'), entry])) });
}

describe('move targets', () => {
  it('picks the topmost visible, unlocked layer with a pixel under the pointer', () => {
    const document = targetsDocument();
    expect(layerAtPixel(document, 'f1', 0, 0)?.id).toBe('top');
    expect(layerAtPixel(document, 'f1', 1, 0)?.id).toBe('low');
    document.cels.delete(celKey('top', 'f1'));
    expect(layerAtPixel(document, 'f1', 0, 0)?.id).toBe('g1');
    expect(layerAtPixel(document, 'f1', 2, 0)).toBeNull();
  });

  it.each<[string, string[], string, string[]]>([
    ['the active layer when fewer than two selected layers exist', ['top', 'gone'], 'low', ['low']],
    ['the selected layers bottom to top, a group for its visible layers', ['top', 'G', 'gone'], 'low', ['g1', 'top']],
    ['the visible layers of an active group', [], 'G', ['g1']],
  ])('takes %s', (_case, selected, active, targets) => {
    expect(moveTargetLayerIds(targetsDocument(), selected, active)).toEqual(targets);
  });

  it('keeps refused cels out of a move of all layers', () => {
    expect(moveLayers(targetsDocument(), 'f1', 'all', [], 'low')).toEqual({ movable: ['low', 'g1', 'top'], refused: ['locked'] });
  });
});
