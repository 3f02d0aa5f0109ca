import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { cel, fixtureDocument, layer } from '../document/documentFixtures';
import type { Terrain } from '../document/terrain';
import { numberedBaseBlock, quadrantIndex, tileQuadrantIndices } from './autotileFixtures';
import { renderTerrain, renderTerrainArea, terrainQuadrantSource, terrainSize } from './renderTerrain';
import { paintTerrainCells } from './terrainPainting';

const base = numberedBaseBlock(4);

function terrainDocument() {
  const document = fixtureDocument({
    width: base.width + 2,
    height: base.height,
    layers: [layer('base'), layer('cover')],
  });
  const pixels = new Uint8Array(document.width * document.height);
  for (let y = 0; y < base.height; y++) {
    pixels.set(base.pixels.subarray(y * base.width, (y + 1) * base.width), y * document.width + 2);
  }
  document.cels.set(celKey('base', 'f1'), cel('base', 'f1', pixels));
  document.cels.set(celKey('cover', 'f1'), cel('cover', 'f1', new Uint8Array(pixels.length).fill(30)));
  return document;
}

function terrain(fields: Partial<Terrain> = {}): Terrain {
  return {
    id: 'terrain-1',
    name: 'Terrain 1',
    tile: 4,
    baseLayerId: 'base',
    baseX: 2,
    baseY: 0,
    cols: 3,
    rows: 1,
    cells: paintTerrainCells(new Uint8Array(3), 3, 1, [0, 1], true),
    ...fields,
  };
}

describe('renderTerrain', () => {
  it("assembles each filled cell from the base layer's own cel by its neighbour mask", () => {
    const pixels = renderTerrain(terrainDocument(), terrain(), 'f1');
    expect(terrainSize(terrain())).toEqual({ width: 12, height: 4 });
    expect(pixels.length).toBe(48);
    // Cell 0 joins east only: outer corners on the west, horizontal edges on the east.
    expect(tileQuadrantIndices(pixels, 12, 0, 0, 2)).toEqual({
      tl: quadrantIndex([0, 1], 'tl'),
      tr: quadrantIndex([0, 1], 'tr'),
      bl: quadrantIndex([0, 2], 'bl'),
      br: quadrantIndex([0, 2], 'br'),
    });
    expect(tileQuadrantIndices(pixels, 12, 4, 0, 2).tl).toBe(quadrantIndex([1, 1], 'tl'));
    const emptyCell = [0, 1, 2, 3].flatMap((y) => Array.from(pixels.subarray(y * 12 + 8, y * 12 + 12)));
    expect(emptyCell).toEqual(new Array(16).fill(0));
  });

  it('gives any rectangle of the picture as the whole picture has it there, 0 beyond it', () => {
    const full = renderTerrain(terrainDocument(), terrain(), 'f1');
    const area = { x: 3, y: -1, width: 11, height: 3 };
    const part = renderTerrainArea(terrainDocument(), terrain(), 'f1', area);
    for (let j = 0; j < area.height; j++) {
      for (let i = 0; i < area.width; i++) {
        const x = area.x + i;
        const y = area.y + j;
        expect(part[j * area.width + i]).toBe(x < 12 && y >= 0 ? full[y * 12 + x] : 0);
      }
    }
  });

  it('gives the top-left pixel of the source quadrant', () => {
    expect(terrainQuadrantSource(terrain(), 0, 'br')).toEqual({ x: 2 + 4 + 2, y: 8 + 2 });
  });

  it.each([
    ['the base layer has no cel at the frame', terrain(), 'f2'],
    ['the cells do not match the grid', terrain({ cells: new Uint8Array(2).fill(1) }), 'f1'],
  ])('is all 0 of the terrain size when %s', (_, record, frameId) => {
    const pixels = renderTerrain(terrainDocument(), record, frameId);
    expect(pixels.length).toBe(48);
    expect(pixels.every((index) => index === 0)).toBe(true);
  });

  it.each([
    ['its block reaches one pixel past the canvas', terrain({ baseX: 3 })],
    ['its tile is refused', terrain({ tile: 6 })],
    ['its tile is far beyond the canvas', terrain({ tile: 2 ** 30 })],
    ['its grid is out of range', terrain({ cols: 100_000, cells: new Uint8Array(0) })],
    ['its base layer is gone', terrain({ baseLayerId: 'gone' })],
  ])('has no pixels at all when %s', (_, record) => {
    expect(renderTerrain(terrainDocument(), record, 'f1').length).toBe(0);
  });
});
