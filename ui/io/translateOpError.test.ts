import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { translateOpError } from './translateOpError';

const en = uiTextCatalog.en;

describe('translateOpError', () => {
  it.each([
    ['layer is locked: Ink', en['opError.layerLocked']('Ink')],
    ['layer is locked by a parent group: Ink', en['opError.layerLockedByGroup']('Ink')],
    ['tween-derived cel (tweenId=tween-1): bake the span first', en['opError.tweenDerived']],
    ['placement cels are pixel-locked (clipId=clip-2): draw inside', en['opError.placementLocked']],
    ['mergeDown is not available inside a part', en['opError.insidePart']],
    ['duplicate part name: Hero', en['opError.partNameTaken']('Hero')],
    ['nothing to make a part of: the selection has no pixels in that frame range', en['opError.partEmpty']],
    ['moveFrames would split tag "walk": drop the block outside it', en['opError.tagSplit']('walk')],
    ['deleteFrames would change tween span tween-3', en['opError.tweenSpanChange']],
    ['moveFrames would change placement "Arm": bake it first', en['opError.placementChange']('Arm')],
    ['palette is full (255 opaque colors): remove a color first', en['opError.paletteFull'](255)],
    ['cannot paste cels into a group: Body', en['opError.pasteIntoGroup']('Body')],
    ['cannot paste layers into a group: Body', en['opError.pasteIntoGroup']('Body')],
  ])('%s', (message, expected) => {
    expect(translateOpError(message, en)).toBe(expected);
  });

  it.each(['unknown layer: layer-9', 'the layer is locked: Ink', 'palette is full'])(
    'leaves a message no pattern knows as it is: %s',
    (message) => {
      expect(translateOpError(message, en)).toBe(message);
    },
  );

  it('speaks the interface language', () => {
    expect(translateOpError('layer is locked: Ink', uiTextCatalog.ja)).toBe(uiTextCatalog.ja['opError.layerLocked']('Ink'));
  });
});
