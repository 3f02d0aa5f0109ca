import { describe, expect, it } from 'vitest';
import { autotileLayout } from '../core/raster/autotileLayout';
import { createDocument } from '../core/document/createDocument';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { translateAutotileError } from './translateAutotileError';
import { translateTerrainError } from './translateTerrainError';

const en = uiTextCatalog.en;

describe('translateTerrainError', () => {
  it.each([
    ['the tile size must be even (got 7px) — a quadrant is t/2', en['terrainError.oddTile'](7)],
    ['the tile size must be an integer >= 4px (got 2.5)', en['terrainError.smallTile'](4)],
    ['unknown base layer: layer-9', en['terrainError.unknownBase']('layer-9')],
    ['the base layer must be an image layer: Props', en['terrainError.baseNotImage']('Props')],
    ['the 32x48 base block at (-3, 40) is not fully on the canvas', en['terrainError.baseOffCanvas'](32, 48)],
  ])('%s', (message, expected) => {
    expect(translateTerrainError(message, en)).toBe(expected);
  });

  it.each(['the tile size must be at most 4096px (got 5000)', 'the 32x48 base block is not fully on the canvas', 'unknown slice: s'])(
    'leaves a message no pattern knows as it is: %s',
    (message) => expect(translateTerrainError(message, en)).toBe(message),
  );
});

describe('translateAutotileError', () => {
  it.each([
    ['unknown slice: slice-4', en['autotileError.unknownSlice']('slice-4')],
    ['slice "ground" is not fully on the canvas — the whole 2:3 block must be inside it', en['autotileError.sliceOffCanvas']('ground')],
    ['the autotile base must be 2:3 (got 16x16)', en['autotileError.ratio'](16, 16)],
    ['the tile size must be even (got 5px) — a quadrant is t/2', en['autotileError.oddTile'](5)],
  ])('%s', (message, expected) => {
    expect(translateAutotileError(message, en)).toBe(expected);
  });

  it('translates what the layout itself refuses, in both languages', () => {
    const message = autotileLayout(createDocument(16, 16), { source: { kind: 'document' } }).error ?? '';
    expect(translateAutotileError(message, en)).toBe(en['autotileError.ratio'](16, 16));
    expect(translateAutotileError(message, uiTextCatalog.ja)).toBe(uiTextCatalog.ja['autotileError.ratio'](16, 16));
  });

  it('leaves a message no pattern knows as it is', () => {
    expect(translateAutotileError('the autotile base must be 2:3', en)).toBe('the autotile base must be 2:3');
  });
});
