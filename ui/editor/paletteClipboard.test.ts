import { describe, expect, it } from 'vitest';
import { getPaletteClipboard, setPaletteClipboard } from './paletteClipboard';

describe('the palette clipboard', () => {
  it('keeps its own copy of the colours and names it was given', () => {
    const colors = ['#ff0000', '#00ff00'];
    const names: (string | null)[] = ['red', null];
    setPaletteClipboard({ colors, names });
    colors.push('#0000ff');
    names[0] = 'changed';
    expect(getPaletteClipboard()).toEqual({ colors: ['#ff0000', '#00ff00'], names: ['red', null] });
  });
});
