import { describe, expect, it } from 'vitest';
import { frame } from './documentFixtures';
import {
  deformersFromFile,
  exportRecipesFromFile,
  rampsFromFile,
  selectionsFromFile,
  slicesFromFile,
  tagsFromFile,
  terrainsFromFile,
} from './sideRecordsFromFile';

const frames = [frame('f0'), frame('f1')];

describe('tagsFromFile', () => {
  it('takes tags with resolving ends and a name, filling direction and the colour of their turn', () => {
    const tags = tagsFromFile(
      {
        tags: [
          { name: 'a', from: 0, to: 1 },
          { name: '', from: 0, to: 1 },
          { name: 'gone', from: 0, to: 2 },
          { name: ' a ', from: 1, to: 1, direction: 'reverse', color: '#123456' },
          { name: 'a', from: 1, to: 0 },
        ],
      },
      frames,
    );
    expect(tags.map(({ name, direction, color }) => [name, direction, color])).toEqual([
      ['a', 'forward', '#6E7074'],
      [' a ', 'reverse', '#123456'],
      ['a', 'forward', '#5B7A6E'],
    ]);
    expect(tags[0]).toMatchObject({ fromFrameId: 'f0', toFrameId: 'f1', id: expect.stringMatching(/^tag-/) });
  });
});

describe('rampsFromFile', () => {
  it('takes ramps of distinct slots in the palette and keeps only a cycle that holds', () => {
    const ramps = rampsFromFile(
      {
        ramps: [
          'not a ramp',
          { name: 'ok', indices: [2, 1], cycle: { stepMs: 20, direction: 'pingpong', enabled: 'yes' } },
          { name: 'slow', indices: [1, 3], cycle: { stepMs: 60001, direction: 'forward', enabled: true } },
          { name: 'repeat', indices: [1, 1] },
          { name: 'beyond', indices: [1, 4] },
          { name: 'short', indices: [1] },
          { name: '', indices: [1, 2] },
        ],
      },
      4,
    );
    expect(ramps.map(({ name, indices, cycle }) => ({ name, indices, cycle }))).toEqual([
      { name: 'ok', indices: [2, 1], cycle: { stepMs: 20, direction: 'pingpong', enabled: false } },
      { name: 'slow', indices: [1, 3], cycle: undefined },
    ]);
  });
});

describe('slicesFromFile', () => {
  it('trims names, drops a repeated name, and exports unless stored false', () => {
    const slices = slicesFromFile({
      slices: [
        { name: ' head ', x: -2, y: 0, w: 1, h: 1 },
        { name: 'head', x: 0, y: 0, w: 5, h: 5 },
        { name: 'body', x: 0, y: 0, w: 0, h: 5 },
        { name: 'legs', x: 0.5, y: 0, w: 1, h: 1 },
        { name: 'feet', x: 0, y: 0, w: 1, h: 1, export: false },
      ],
    });
    expect(slices.map(({ name, x, export: exported }) => [name, x, exported])).toEqual([
      ['head', -2, true],
      ['feet', 0, false],
    ]);
  });
});

describe('selectionsFromFile', () => {
  it('keeps masks that fit the canvas and select something, under unique trimmed names', () => {
    const selections = selectionsFromFile(
      {
        selections: [
          { name: ' top ', rle: [0, 2, 2] },
          { name: 'top', rle: [1, 1] },
          { name: 'over', rle: [2, 3] },
          { name: 'none', rle: [4] },
          { name: ' ', rle: [0, 1] },
        ],
      },
      2,
      2,
    );
    expect(selections.map(({ name, mask }) => [name, Array.from(mask)])).toEqual([['top', [1, 1, 0, 0]]]);
  });
});

describe('terrainsFromFile', () => {
  const terrain = { tile: 4, baseLayerId: 'a', baseX: 0, baseY: 8, cols: 2, rows: 1, cells: 'AQ==' };

  it('sizes the cells to the grid and names an unnamed terrain by its place in the list', () => {
    const terrains = terrainsFromFile({ terrains: [{ ...terrain, name: '  ' }, { ...terrain, name: ' Sand ' }] }, 1);
    expect(terrains.map(({ name, cells }) => [name, Array.from(cells)])).toEqual([
      ['Terrain 2', [1, 0]],
      ['Sand', [1, 0]],
    ]);
  });

  it.each([
    ['an odd tile', { tile: 5 }],
    ['a tile below 4', { tile: 2 }],
    ['a tile wider than any canvas', { tile: 4098 }],
    ['a fractional base', { baseX: 0.5 }],
    ['no base layer', { baseLayerId: 3 }],
    ['a grid of 0 columns', { cols: 0 }],
    ['a grid of 257 rows', { rows: 257 }],
    ['cells that are not text', { cells: [1] }],
  ])('drops a terrain with %s', (_, fields) => {
    expect(terrainsFromFile({ terrains: [{ ...terrain, ...fields }] }, 0)).toEqual([]);
  });
});

describe('exportRecipesFromFile', () => {
  it('keeps recipes that validate, in their stored form, and drops a repeated name', () => {
    const recipes = exportRecipesFromFile({
      exports: [
        { name: ' walk ', kind: 'gif', scale: 1 },
        { name: 'walk', kind: 'png' },
        { name: 'bad', kind: 'bmp' },
        { name: 'parts', kind: 'psd', parts: { hero: 'bake' } },
      ],
    });
    expect(recipes).toEqual([
      { name: 'walk', kind: 'gif' },
      { name: 'parts', kind: 'psd', parts: new Map([['hero', 'bake']]) },
    ]);
  });
});

describe('deformersFromFile', () => {
  it('keeps deformers with an id, a name and parameters a warp can run', () => {
    const rotate = { kind: 'rotate', degrees: 30 };
    const deformers = deformersFromFile([
      { id: 'deformer-a', name: 'A', params: rotate },
      { id: 'deformer-b', name: 'B', params: { kind: 'puppet', pins: [] } },
      { name: 'no id', params: rotate },
      'junk',
    ]);
    expect(deformers).toEqual([{ id: 'deformer-a', name: 'A', params: rotate }]);
    expect(deformersFromFile(undefined)).toEqual([]);
  });
});
