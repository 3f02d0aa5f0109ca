import { describe, expect, it } from 'vitest';
import { getCel } from './cel';
import { fromDocumentFile } from './fromDocumentFile';

/** A hand-made version-5 file: an 8 × 4 canvas whose terrain still lives on a layer of kind "terrain". */
function version5Record(terrain: Record<string, unknown>, fields: Record<string, unknown> = {}) {
  return {
    version: 5,
    width: 8,
    height: 4,
    palette: ['transparent', '#336633'],
    frames: [{ durationMs: 100 }, { durationMs: 100 }],
    layers: [
      { id: 'ground', name: 'Ground', visible: true, opacity: 1 },
      { id: 'folder', name: 'Folder', visible: true, opacity: 1, kind: 'group' },
      { id: 'grass', name: 'Grass', visible: true, opacity: 1, kind: 'terrain', terrain },
    ],
    images: ['AQE=', 'AQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQ=='],
    cels: [
      { layer: 2, frame: 0, image: 0 },
      { layer: 2, frame: 1, image: 1 },
      { layer: 0, frame: 0, image: 0 },
    ],
    terrains: [{ tile: 4, baseLayerId: 'ground', baseX: 0, baseY: 0, cols: 1, rows: 1, cells: 'AQ==' }],
    ...fields,
  };
}

const base = { tile: 4, baseLayerId: 'ground', baseX: 0, baseY: 0 };

describe('terrain layers of older files', () => {
  it('become terrains ahead of the stored ones, taking their cells from the first frame', () => {
    const document = fromDocumentFile(version5Record(base))!;
    expect(document.layers.map((layer) => layer.id)).toEqual(['ground', 'folder']);
    expect(document.terrains.map(({ name, tile, baseLayerId, cols, rows, cells }) => ({ name, tile, baseLayerId, cols, rows, cells: Array.from(cells) }))).toEqual([
      { name: 'Grass', tile: 4, baseLayerId: 'ground', cols: 2, rows: 1, cells: [1, 1] },
      { name: 'Terrain 2', tile: 4, baseLayerId: 'ground', cols: 1, rows: 1, cells: [1] },
    ]);
    expect([...document.cels.keys()]).toEqual([`ground:${document.frames[0].id}`]);
  });

  it('leaves an image layer that shares the terrain cells its full canvas of pixels', () => {
    const document = fromDocumentFile(version5Record(base))!;
    const pixels = getCel(document, 'ground', document.frames[0].id)!.pixels;
    expect(Array.from(pixels)).toEqual([1, 1, ...new Array<number>(30).fill(0)]);
  });

  it('gives a terrain without a first-frame cel empty cells', () => {
    const record = version5Record(base);
    record.cels = [{ layer: 2, frame: 1, image: 1 }];
    expect(Array.from(fromDocumentFile(record)!.terrains[0].cells)).toEqual([0, 0]);
  });

  it.each([
    ['a group as base', { ...base, baseLayerId: 'folder' }],
    ['itself as base', { ...base, baseLayerId: 'grass' }],
    ['a missing base', { ...base, baseLayerId: 'nowhere' }],
    ['an odd tile', { ...base, tile: 5 }],
    ['a fractional base position', { ...base, baseX: 0.5 }],
  ])('removes a terrain layer with %s, with its cels, and makes no terrain of it', (_, terrain) => {
    const document = fromDocumentFile(version5Record(terrain))!;
    expect(document.layers.map((layer) => layer.id)).toEqual(['ground', 'folder']);
    expect(document.terrains.map((terrain) => terrain.name)).toEqual(['Terrain 1']);
  });

  it('makes no terrain of a layer whose grid would exceed 256 cells a side', () => {
    const document = fromDocumentFile(version5Record(base, { width: 1028 }))!;
    expect(document.terrains.map((terrain) => terrain.name)).toEqual(['Terrain 1']);
    expect(document.layers).toHaveLength(2);
  });

  it('does not let a terrain layer be the base of another', () => {
    const record = version5Record(base);
    record.layers.push({ id: 'sand', name: 'Sand', visible: true, opacity: 1, kind: 'terrain', terrain: { ...base, baseLayerId: 'grass' } });
    expect(fromDocumentFile(record)!.terrains.map((terrain) => terrain.name)).toEqual(['Grass', 'Terrain 2']);
  });
});
