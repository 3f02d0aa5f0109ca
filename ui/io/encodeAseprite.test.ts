import Aseprite from 'ase-parser';
import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Cel, Document } from '../core/document/document';
import { cel, fixtureDocument, layer, part, placing } from '../core/document/documentFixtures';
import { encodeAseprite } from './encodeAseprite';
import { importAseprite } from './importAseprite';

const width = 16;
const height = 8;

function canvas(points: readonly [number, number, number][]): Uint8Array {
  const pixels = new Uint8Array(width * height);
  for (const [x, y, slot] of points) pixels[y * width + x] = slot;
  return pixels;
}

/**
 * Back layer (locked), a collapsed labelled group holding a 1 × 1 dot and one image linked over
 * all four frames, a fully transparent layer, and a clipped layer over a base.
 */
function sampleDocument(): Document {
  const frames = [100, 150, 200, 250].map((durationMs, k) => ({ id: `f${k}`, durationMs }));
  const loopPixels = canvas([
    [2, 1, 1],
    [3, 1, 2],
    [2, 2, 3],
  ]);
  const cels: Cel[] = [
    cel('back', 'f0', canvas([[0, 0, 1]])),
    cel('back', 'f1', canvas([[0, 0, 2]])),
    cel('dot', 'f0', canvas([[7, 3, 2]])),
    ...frames.map((frame) => cel('loop', frame.id, loopPixels, 'image-loop')),
    cel('empty', 'f0', canvas([])),
    cel('base', 'f0', canvas([[10, 5, 1]])),
    cel('shade', 'f0', canvas([
      [10, 5, 3],
      [11, 5, 3],
    ])),
  ];
  return fixtureDocument({
    width,
    height,
    palette: { colors: [0, packRgba(200, 30, 40), packRgba(20, 180, 60), packRgba(30, 60, 220, 128)] },
    layers: [
      layer('back', { name: 'Back', locked: true }),
      layer('group', { name: 'Group', kind: 'group', collapsed: true, label: '#E5484D' }),
      layer('dot', { name: 'Dot', parentId: 'group', opacity: 0.5 }),
      layer('loop', { name: 'Loop', parentId: 'group', visible: false }),
      layer('empty', { name: 'Empty' }),
      layer('base', { name: 'Base' }),
      layer('shade', { name: 'Shade', clipped: true }),
    ],
    frames,
    cels: new Map(cels.map((c) => [celKey(c.layerId, c.frameId), c])),
    tags: [
      { id: 'tag-1', name: 'walk', fromFrameId: 'f3', toFrameId: 'f1', direction: 'pingpong', color: '#112233' },
      { id: 'tag-2', name: 'gone', fromFrameId: 'f0', toFrameId: 'f-missing', direction: 'forward', color: '#445566' },
      { id: 'tag-3', name: 'rest', fromFrameId: 'f0', toFrameId: 'f0', direction: 'reverse', color: 'not a colour' },
    ],
    slices: [{ id: 'slice-1', name: 'hit', x: -1, y: 2, w: 3, h: 4, export: true }],
  });
}

function parsed(bytes: Uint8Array): Aseprite {
  const file = new Aseprite(Buffer.from(bytes), 'sample.aseprite');
  file.parse();
  return file;
}

describe('encodeAseprite, read back by an independent reader', () => {
  it('writes an 8-bit file with transparent index 0, the palette, frames and their durations', async () => {
    const file = parsed(await encodeAseprite(sampleDocument()));
    expect(file.colorDepth).toBe(8);
    expect(file.paletteIndex).toBe(0);
    expect([file.width, file.height, file.numFrames]).toEqual([width, height, 4]);
    expect(file.frames.map((frame) => frame.frameDuration)).toEqual([100, 150, 200, 250]);
    expect(file.palette.colors.map(({ red, green, blue, alpha }) => [red, green, blue, alpha])).toEqual([
      [0, 0, 0, 0],
      [200, 30, 40, 255],
      [20, 180, 60, 255],
      [30, 60, 220, 128],
    ]);
  });

  it('writes the layers with their flags, child levels and opacity', async () => {
    const file = parsed(await encodeAseprite(sampleDocument()));
    expect(
      file.layers.map((l) => ({
        name: l.name,
        type: l.type,
        level: l.layerChildLevel,
        visible: l.flags.visible,
        editable: l.flags.editable,
        collapsed: l.flags.collapsedGroup,
        opacity: l.opacity,
      })),
    ).toEqual([
      { name: 'Back', type: 0, level: 0, visible: true, editable: false, collapsed: false, opacity: 255 },
      { name: 'Group', type: 1, level: 0, visible: true, editable: true, collapsed: true, opacity: 255 },
      { name: 'Dot', type: 0, level: 1, visible: true, editable: true, collapsed: false, opacity: 128 },
      { name: 'Loop', type: 0, level: 1, visible: false, editable: true, collapsed: false, opacity: 255 },
      { name: 'Empty', type: 0, level: 0, visible: true, editable: true, collapsed: false, opacity: 255 },
      { name: 'Base', type: 0, level: 0, visible: true, editable: true, collapsed: false, opacity: 255 },
      { name: 'Shade', type: 0, level: 0, visible: true, editable: true, collapsed: false, opacity: 255 },
    ]);
  });

  it('writes each picture once, cropped and compressed, and later frames as links to frame 0', async () => {
    const file = parsed(await encodeAseprite(sampleDocument()));
    const cels = file.frames.map((frame) => frame.cels.map((c) => ({ layer: c.layerIndex, type: c.celType, link: c.link, x: c.xpos, y: c.ypos })));
    expect(cels[0]).toEqual([
      { layer: 0, type: 2, link: undefined, x: 0, y: 0 },
      { layer: 2, type: 2, link: undefined, x: 7, y: 3 },
      { layer: 3, type: 2, link: undefined, x: 2, y: 1 },
      { layer: 5, type: 2, link: undefined, x: 10, y: 5 },
      { layer: 6, type: 2, link: undefined, x: 10, y: 5 },
    ]);
    expect(file.frames[0].cels.map((c) => [c.w, c.h])).toEqual([
      [1, 1],
      [1, 1],
      [2, 2],
      [1, 1],
      [1, 1],
    ]);
    const linkedLoop = { layer: 3, type: 1, link: 0, x: 2, y: 1 };
    expect(cels.slice(1)).toEqual([[{ layer: 0, type: 2, link: undefined, x: 0, y: 0 }, linkedLoop], [linkedLoop], [linkedLoop]]);
    const data = (layerIndex: number) => [...file.frames[0].cels.find((c) => c.layerIndex === layerIndex)!.rawCelData];
    expect(data(2)).toEqual([2]);
    expect(data(3)).toEqual([1, 2, 3, 0]);
    expect(data(6)).toEqual([3]);
  });

  it('writes the tags that have both ends, and the slices', async () => {
    const file = parsed(await encodeAseprite(sampleDocument()));
    expect(file.tags.map(({ name, from, to, animDirection, color }) => ({ name, from, to, animDirection, color }))).toEqual([
      { name: 'walk', from: 1, to: 3, animDirection: 'Ping-pong', color: '112233' },
      { name: 'rest', from: 0, to: 0, animDirection: 'Reverse', color: '000000' },
    ]);
    expect(file.slices.map((s) => ({ name: s.name, keys: s.keys.map(({ frameNumber, x, y, width: w, height: h }) => ({ frameNumber, x, y, w, h })) }))).toEqual([
      { name: 'hit', keys: [{ frameNumber: 0, x: -1, y: 2, w: 3, h: 4 }] },
    ]);
  });

  it('bakes a placed part into one plain image layer', async () => {
    const placed = part('clip-A', [layer('inside')]);
    placed.cels.set(celKey('inside', 'pf1'), cel('inside', 'pf1', Uint8Array.from([0, 0, 0, 1])));
    const doc = fixtureDocument({ palette: { colors: [0, packRgba(1, 2, 3)] }, layers: [placing('use', 'clip-A', { name: 'Use' })], clips: [placed] });
    const file = parsed(await encodeAseprite(doc));
    expect(file.layers.map((l) => [l.name, l.type])).toEqual([['Use', 0]]);
    expect(file.frames[0].cels.map((c) => [c.layerIndex, c.xpos, c.ypos, [...c.rawCelData]])).toEqual([[0, 1, 1, [1]]]);
  });

  it('gives the same bytes for the same document', async () => {
    const doc = sampleDocument();
    expect(await encodeAseprite(doc)).toEqual(await encodeAseprite(doc));
  });
});

describe('encodeAseprite then importAseprite', () => {
  it('keeps the pixels, names, tree, links, tags and durations', async () => {
    const source = sampleDocument();
    const result = await importAseprite(await encodeAseprite(source));
    if (!result.ok) throw new Error(JSON.stringify(result));
    const { doc, report } = result;
    expect(report).toEqual([]);
    expect(doc.palette.colors).toEqual(source.palette.colors);
    expect(doc.frames.map((frame) => frame.durationMs)).toEqual([100, 150, 200, 250]);
    expect(doc.layers.map((l) => [l.name, l.kind ?? 'image', doc.layers.find((p) => p.id === l.parentId)?.name ?? null, l.visible, l.locked ?? false])).toEqual([
      ['Back', 'image', null, true, true],
      ['Group', 'group', null, true, false],
      ['Dot', 'image', 'Group', true, false],
      ['Loop', 'image', 'Group', false, false],
      ['Empty', 'image', null, true, false],
      ['Base', 'image', null, true, false],
      ['Shade', 'image', null, true, false],
    ]);
    expect(doc.layers[1]).toMatchObject({ collapsed: true, label: '#E5484D' });
    expect(doc.layers[2].opacity).toBeCloseTo(0.5, 2);
    for (const [k, sourceLayer] of source.layers.entries()) {
      if (sourceLayer.kind === 'group' || sourceLayer.clipped) continue;
      for (const [f, frame] of source.frames.entries()) {
        const expected = source.cels.get(celKey(sourceLayer.id, frame.id))?.pixels;
        const actual = doc.cels.get(celKey(doc.layers[k].id, doc.frames[f].id))?.pixels;
        const blank = !expected || expected.every((p) => p === 0);
        expect(actual ?? null, `${sourceLayer.name} in frame ${f}`).toEqual(blank ? null : expected);
      }
    }
    const loopImages = doc.frames.map((frame) => doc.cels.get(celKey(doc.layers[3].id, frame.id))?.imageId);
    expect(new Set(loopImages).size).toBe(1);
    expect(doc.tags.map(({ name, direction, color }) => ({ name, direction, color }))).toEqual([
      { name: 'walk', direction: 'pingpong', color: '#112233' },
      { name: 'rest', direction: 'reverse', color: '#8C7A5B' },
    ]);
    expect(doc.tags[0].fromFrameId).toBe(doc.frames[1].id);
    expect(doc.tags[0].toFrameId).toBe(doc.frames[3].id);
    expect(doc.slices.map(({ name, x, y, w, h }) => ({ name, x, y, w, h }))).toEqual([{ name: 'hit', x: -1, y: 2, w: 3, h: 4 }]);
  });
});
