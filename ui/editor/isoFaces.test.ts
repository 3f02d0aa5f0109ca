import { describe, expect, it } from 'vitest';
import { fixtureDocument } from '../core/document/documentFixtures';
import type { Ramp } from '../core/document/ramp';
import { isoFaces } from './isoFaces';

const dark = 0x202020ff;
const mid = 0x808080ff;
const light = 0xe0e0e0ff;

function withRamps(ramps: Ramp[], variantColors?: (number | null)[]) {
  const document = fixtureDocument({ palette: { colors: [0, dark, mid, light, 0xff0000ff] }, ramps });
  if (variantColors) {
    document.palette.variants = [{ id: 'variant-v', name: 'v', colors: variantColors }];
    document.palette.activeVariantId = 'variant-v';
  }
  return document;
}

const ramp = (indices: number[], id = 'ramp-a'): Ramp => ({ id, name: id, indices });

describe('isoFaces', () => {
  it.each([
    ['a ramp from dark to light', [1, 2, 3], '#808080', { top: '#808080', left: '#e0e0e0', right: '#202020' }],
    ['a ramp from light to dark', [3, 2, 1], '#808080', { top: '#808080', left: '#e0e0e0', right: '#202020' }],
    ['the dark end, which is its own right neighbour', [1, 2, 3], '#202020', { top: '#202020', left: '#808080', right: '#202020' }],
  ])('puts the lighter neighbour left on %s', (_case, indices, color, faces) => {
    expect(isoFaces(withRamps([ramp(indices)]), color)).toEqual(faces);
  });

  it('takes the first ramp holding the slot', () => {
    const document = withRamps([ramp([4, 2], 'ramp-red'), ramp([1, 2, 3], 'ramp-grey')]);
    expect(isoFaces(document, '#808080')).toEqual({ top: '#808080', left: '#ff0000', right: '#808080' });
  });

  it.each([
    ['transparent', 'transparent'],
    ['a colour in no ramp', '#ff0000'],
    ['a colour not in the palette', '#123456'],
  ])('gives none for %s', (_case, color) => {
    expect(isoFaces(withRamps([ramp([1, 2, 3])]), color)).toBeNull();
  });

  it('reads the chosen colour and shows the faces through the active variant', () => {
    const document = withRamps([ramp([1, 2, 3])], [null, null, 0x00ff00ff, 0x0000ffff]);
    expect(isoFaces(document, '#00ff00')).toEqual({ top: '#00ff00', left: '#0000ff', right: '#202020' });
  });
});
