import { describe, expect, it } from 'vitest';
import { parseHexColor } from './color';
import { everyRecordDocument } from './documentFileFixtures';
import { cel, fixtureDocument, frame, layer, part, placing } from './documentFixtures';
import { toDocumentFile } from './toDocumentFile';

describe('toDocumentFile', () => {
  it('writes every key of a full document in file order, version 6 for a document with a part', () => {
    const record = toDocumentFile(everyRecordDocument());
    expect(Object.keys(record)).toEqual([
      'version',
      'width',
      'height',
      'meta',
      'palette',
      'paletteNames',
      'palettePositions',
      'paletteGridCols',
      'paletteGridRows',
      'paletteVariants',
      'paletteActiveVariant',
      'frames',
      'layers',
      'images',
      'cels',
      'deformers',
      'tweens',
      'pathTweens',
      'waveTweens',
      'tags',
      'ramps',
      'slices',
      'selections',
      'terrains',
      'symmetry',
      'tile',
      'agent',
      'exports',
      'clips',
    ]);
    expect(record.version).toBe(6);
  });

  it('says version 4 without parts, whatever else the document carries', () => {
    const document = everyRecordDocument();
    document.clips = [];
    const record = toDocumentFile(document);
    expect(record.version).toBe(4);
    expect(record).not.toHaveProperty('clips');
    expect(record.terrains).toHaveLength(1);
  });

  it('writes the smallest document with only the keys that are always there', () => {
    const record = toDocumentFile(fixtureDocument({ layers: [layer('l')] }));
    expect(record).toEqual({
      version: 4,
      width: 2,
      height: 2,
      meta: {},
      palette: ['transparent'],
      frames: [{ durationMs: 100 }],
      layers: [{ id: 'l', name: 'l', visible: true, opacity: 1 }],
      images: [],
      cels: [],
      deformers: [],
    });
  });

  it('stores linked cels as one image named twice, in order of first use, and leaves out cels that do not resolve', () => {
    const shared = Uint8Array.of(1, 2, 3, 4);
    const document = fixtureDocument({
      layers: [layer('a'), layer('b')],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([
        ['b:f2', cel('b', 'f2', Uint8Array.of(9, 9, 9, 9), 'image-own')],
        ['a:f1', cel('a', 'f1', shared, 'image-shared')],
        ['gone:f1', cel('gone', 'f1', shared, 'image-gone')],
        ['a:f2', cel('a', 'f2', shared, 'image-shared')],
        ['a:lost', cel('a', 'lost', shared, 'image-lost')],
      ]),
    });
    const record = toDocumentFile(document);
    expect(record.images).toEqual(['CQkJCQ==', 'AQIDBA==']);
    expect(record.cels).toEqual([
      { layer: 1, frame: 1, image: 0 },
      { layer: 0, frame: 0, image: 1 },
      { layer: 0, frame: 1, image: 1 },
    ]);
  });

  it('writes palette extras per slot and a variant as one entry per slot', () => {
    const record = toDocumentFile(
      fixtureDocument({
        palette: {
          colors: [0, parseHexColor('#102030'), parseHexColor('#405060'), parseHexColor('#708090'), 0xff0000ff],
          names: [null, '', 'mid'],
          variants: [{ id: 'variant-v', name: 'v', colors: [null, null, null, parseHexColor('#aabbcc80')] }],
          activeVariantId: 'variant-gone',
        },
      }),
    );
    expect(record.palette).toEqual(['transparent', '#102030', '#405060', '#708090', '#ff0000']);
    expect(record.paletteNames).toEqual([null, null, 'mid', null, null]);
    expect(record).not.toHaveProperty('palettePositions');
    expect(record.paletteVariants).toEqual([{ id: 'variant-v', name: 'v', colors: [null, null, null, '#aabbcc80', null] }]);
    expect(record).not.toHaveProperty('paletteActiveVariant');
  });

  it('writes no paletteNames and no palettePositions for a plain palette', () => {
    const record = toDocumentFile(fixtureDocument({ palette: { colors: [0, 0xff0000ff], names: [null, null] } }));
    expect(record).not.toHaveProperty('paletteNames');
    expect(record).not.toHaveProperty('palettePositions');
  });

  it('writes layers with their optional keys in order and a placement by frame positions', () => {
    const { layers } = toDocumentFile(everyRecordDocument());
    expect(Object.keys(layers[1])).toEqual(['id', 'name', 'visible', 'opacity', 'parentId', 'locked', 'alphaLocked', 'outline']);
    expect(layers[0]).toEqual({ id: 'g', name: 'g', visible: true, opacity: 1, kind: 'group', collapsed: true, label: '#e05a5a' });
    expect(layers[3].placement).toEqual({
      clipId: 'clip-hero',
      from: 1,
      to: 3,
      phase: 1,
      repeat: 2,
      x: -1,
      y: 2,
      path: { points: [{ x: 0, y: 0 }, { x: 1.5, y: 2 }], smooth: false, closed: false },
      easing: 'easeOut',
    });
  });

  it('writes a part layer without a placement, or whose placement lost a frame, as an image layer', () => {
    const document = fixtureDocument({
      layers: [placing('p', 'clip-A', { placement: undefined }), placing('q', 'clip-A'), placing('r', 'clip-A')],
    });
    document.layers[1].placement!.toFrameId = 'gone';
    const { layers } = toDocumentFile(document);
    expect(layers.slice(0, 2)).toEqual([
      { id: 'p', name: 'p', visible: true, opacity: 1 },
      { id: 'q', name: 'q', visible: true, opacity: 1 },
    ]);
    expect(layers[2].kind).toBe('clip');
  });

  it('groups tween spans by kind and leaves out spans, loops and tags that do not resolve', () => {
    const document = everyRecordDocument();
    document.tweens.push({ ...document.tweens[0], id: 'tw4', layerId: 'gone' });
    document.tweens[1].loop!.toFrameId = 'gone';
    document.tags.push({ ...document.tags[0], id: 'tag2', toFrameId: 'gone' });
    const record = toDocumentFile(document);
    expect(record.tweens).toEqual([{ layerId: 'b', from: 2, to: 0, params: { kind: 'rotate', degrees: 90 }, easing: 'easeIn' }]);
    expect(record.pathTweens).toEqual([
      {
        layerId: 'a',
        from: 0,
        to: 1,
        path: { points: [{ x: 0, y: 0 }, { x: 3, y: 1 }, { x: 1, y: 2 }], smooth: true, closed: true },
        easing: 'linear',
      },
    ]);
    expect(record.waveTweens).toEqual([
      { layerId: 'a', from: 2, to: 3, wave: { axis: 'y', amplitude: 2, wavelength: 8, cycles: 1, anchor: 'low' }, easing: 'easeInOut' },
    ]);
    expect(record.tags).toEqual([{ name: 'walk', from: 0, to: 2, direction: 'pingpong', color: '#8C7A5B' }]);
  });

  it('writes the side records in their stored forms', () => {
    const record = toDocumentFile(everyRecordDocument());
    expect(record.slices).toEqual([
      { name: 'head', x: 0, y: 0, w: 2, h: 2 },
      { name: 'hidden', x: -1, y: 1, w: 9, h: 1, export: false },
    ]);
    expect(record.selections).toEqual([{ name: 'corner', rle: [0, 2, 2, 1, 7] }]);
    expect(record.terrains).toEqual([
      { name: 'Grass', tile: 4, baseLayerId: 'a', baseX: 0, baseY: 0, cols: 3, rows: 2, cells: 'AQEAAQMA' },
    ]);
    expect(record.ramps).toEqual([{ name: 'fire', indices: [3, 1, 2], cycle: { stepMs: 120, direction: 'reverse', enabled: true } }]);
    expect(record.exports).toEqual([
      { name: 'sheet', kind: 'spritesheet', scale: 2, sheet: { layout: 'rows', wrap: { kind: 'maxWidth', maxWidth: 64 } } },
      { name: 'layered', kind: 'psd', psdFrames: 'groups', parts: { hero: 'bake' } },
    ]);
  });

  it('writes each part with its own frames, layers and image table, and only a baked export mode', () => {
    const document = everyRecordDocument();
    document.clips.push({ ...part('clip-plain'), name: 'plain' });
    const [hero, plain] = toDocumentFile(document).clips!;
    expect(hero).toEqual({
      id: 'clip-hero',
      name: 'hero',
      width: 2,
      height: 2,
      frames: [{ durationMs: 100 }, { durationMs: 80 }],
      layers: [{ id: 'part-layer', name: 'part-layer', visible: false, opacity: 1 }],
      images: ['AQAAAQ=='],
      cels: [
        { layer: 0, frame: 0, image: 0 },
        { layer: 0, frame: 1, image: 0 },
      ],
      exportMode: 'bake',
    });
    expect(plain).not.toHaveProperty('exportMode');
  });

  it('leaves the document as it was', () => {
    const document = everyRecordDocument();
    toDocumentFile(document);
    expect(document).toEqual(everyRecordDocument());
  });
});
