import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { tileScopedPixels, type TileScope } from './tileScopedPixels';

/** 4 × 1: "loose" at x = 0, "inner" at x = 1 and "sibling" at x = 2 inside group G, "child" at x = 3 in G's subgroup. */
function document() {
  const dotAt = (layerId: string, x: number) => {
    const pixels = new Uint8Array(4);
    pixels[x] = 1;
    return [celKey(layerId, 'f1'), cel(layerId, 'f1', pixels)] as const;
  };
  return fixtureDocument({
    width: 4,
    height: 1,
    palette: { colors: [0, 0xffffffff] },
    layers: [
      layer('loose'),
      layer('G', { kind: 'group' }),
      layer('inner', { parentId: 'G' }),
      layer('sibling', { parentId: 'G' }),
      layer('S', { kind: 'group', parentId: 'G' }),
      layer('child', { parentId: 'S' }),
    ],
    cels: new Map([dotAt('loose', 0), dotAt('inner', 1), dotAt('sibling', 2), dotAt('child', 3)]),
    tile: 'x',
  });
}

/** Which x positions are painted. */
const paintedAt = (pixels: Uint8Array | null) => (pixels ? [0, 1, 2, 3].filter((x) => pixels[x * 4 + 3] !== 0) : null);

describe('tileScopedPixels', () => {
  it.each<[string, TileScope, string, number[] | null]>([
    ['the active layer alone', 'layer', 'inner', [1]],
    ['the active layer’s group with every layer below it', 'group', 'inner', [1, 2, 3]],
    ['a layer without a group, for the group scope', 'group', 'loose', [0]],
    ['nothing to scope for "all"', 'all', 'inner', null],
    ['nothing for a missing layer', 'layer', 'gone', null],
  ])('shows %s', (_case, scope, layerId, painted) => {
    expect(paintedAt(tileScopedPixels(document(), 'f1', layerId, scope, 'x'))).toEqual(painted);
  });

  it('is null while tile mode is off, whatever the scope', () => {
    expect(tileScopedPixels(document(), 'f1', 'inner', 'layer', null)).toBeNull();
  });
});
