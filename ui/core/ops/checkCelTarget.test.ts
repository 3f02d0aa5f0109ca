import { describe, expect, it } from 'vitest';
import { fixtureDocument, frame, layer, placing } from '../document/documentFixtures';
import { checkCelTarget } from './checkCelTarget';

function document() {
  return fixtureDocument({
    layers: [
      layer('open'),
      layer('group', { kind: 'group', locked: true }),
      layer('openGroup', { kind: 'group', name: 'Trees' }),
      layer('inGroup', { parentId: 'group' }),
      layer('lockedInGroup', { parentId: 'group', locked: true, name: 'Ink' }),
      placing('use', 'clip-A'),
    ],
    frames: [frame('f1'), frame('f2')],
    tweens: [{ id: 'tween-1', layerId: 'open', fromFrameId: 'f1', toFrameId: 'f2', easing: 'linear', params: { kind: 'rotate', degrees: 10 } }],
  });
}

describe('checkCelTarget', () => {
  it('resolves a missing frame id to the first frame', () => {
    const target = checkCelTarget(document(), 'open');
    expect(target).toEqual({ layer: expect.objectContaining({ id: 'open' }), frameId: 'f1' });
  });

  it.each([
    ['an unknown layer', 'nope', 'f1', 'unknown layer: nope'],
    ['an unknown frame', 'open', 'f9', 'unknown frame: f9'],
    ['a layer in a locked group', 'inGroup', 'f1', 'layer is locked by a parent group: inGroup'],
    ['a locked layer in a locked group', 'lockedInGroup', 'f1', 'layer is locked: Ink'],
    ['a group', 'openGroup', 'f1', 'a group holds no cels: Trees'],
    [
      'a placement layer',
      'use',
      'f1',
      'placement cels are pixel-locked (clipId=clip-A): draw inside the part by passing clipId, or bakePlacement first',
    ],
    ['a tween-derived cel', 'open', 'f2', 'tween-derived cel (tweenId=tween-1): bake the span first'],
  ])('refuses %s', (_, layerId, frameId, message) => {
    expect(checkCelTarget(document(), layerId, frameId)).toBe(message);
  });
});
