import { describe, expect, it } from 'vitest';
import { celKey } from '../../document/cel';
import type { Clip } from '../../document/clip';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../../document/documentFixtures';
import { describeDocument } from './describeDocument';

const red = 0xff0000ff;
const green = 0x00ff0080;
const wave = { axis: 'y' as const, amplitude: 2, wavelength: 8, cycles: 1 };

/**
 * Groups, a clipped layer, a placed part, links, a tween, a tag, a ramp, a
 * variant, a slice, a saved selection, a terrain, meta, tile mode and a recipe.
 */
function richDocument(): Document {
  const bgCels = ['f1', 'f2', 'f3'].map((frameId) => cel('bg', frameId, Uint8Array.of(1, 0, 0, 0), 'image-bg'));
  const use = placing('use', 'clip-A', { label: '#8E4EC6' });
  const path = { points: [{ x: 0, y: 0 }, { x: 1, y: 1 }], smooth: false, closed: false };
  use.placement = { ...use.placement!, fromFrameId: 'f3', toFrameId: 'f1', path };
  return fixtureDocument({
    palette: {
      colors: [0, red, green],
      names: [null, 'red'],
      variants: [{ id: 'variant-1', name: 'night', colors: [null, null, 0x0000ffff] }],
    },
    layers: [
      layer('bg', { locked: true }),
      layer('g', { kind: 'group', visible: false, collapsed: true, locked: true }),
      layer('a', { parentId: 'g', opacity: 0.5 }),
      layer('b', { parentId: 'g', clipped: true, outline: { color: 2, width: 1, shape: 'circle', place: 'inside' } }),
      use,
    ],
    frames: [frame('f1'), frame('f2', ['use', 'bg', 'g', 'a', 'b']), frame('f3')],
    cels: new Map(
      [...bgCels, cel('a', 'f1', Uint8Array.of(2, 2, 0, 0))].map((entry) => [celKey(entry.layerId, entry.frameId), entry]),
    ),
    tweens: [{ id: 'tween-1', layerId: 'bg', fromFrameId: 'f3', toFrameId: 'f1', easing: 'easeIn', wave }],
    tags: [{ id: 'tag-1', name: 'walk', fromFrameId: 'f3', toFrameId: 'f2', direction: 'pingpong', color: '#6E7074' }],
    ramps: [{ id: 'ramp-1', name: 'skin', indices: [2, 1, 9], cycle: { stepMs: 100, direction: 'forward', enabled: true } }],
    slices: [{ id: 'slice-1', name: 'head', x: -1, y: 0, w: 3, h: 1, export: false }],
    selections: [{ id: 'sel-1', name: 'left', mask: Uint8Array.of(1, 0, 1, 0) }],
    terrains: [
      { id: 'terrain-1', name: 'Terrain 1', tile: 4, baseLayerId: 'bg', baseX: 0, baseY: 0, cols: 3, rows: 1, cells: Uint8Array.of(1, 0, 3) },
    ],
    clips: [part('clip-A', [layer('p1'), layer('p2')])],
    meta: { role: 'character' },
    tile: 'x',
    exports: [{ name: 'sheet', kind: 'spritesheet', scale: 2, parts: new Map([['clip-A', 'bake' as const]]) }],
  });
}

/** A layer row with the defaults of a plain visible image layer at the root. */
function row(id: string, fields: object = {}) {
  return {
    id,
    name: id,
    visible: true,
    effectiveVisible: true,
    kind: 'image',
    parentId: null,
    collapsed: false,
    label: null,
    locked: false,
    effectiveLocked: false,
    alphaLocked: false,
    clipped: false,
    clipBaseId: null,
    opacity: 1,
    outline: null,
    placement: null,
    ...fields,
  };
}

/** Parts 1..n, each placing the next; the root places the first, and the second twice more. */
function nestedParts(n: number): Document {
  const clips: Clip[] = [];
  for (let depth = 1; depth <= n; depth++) {
    clips.push(part(`clip-${depth}`, depth < n ? [placing(`in-${depth}`, `clip-${depth + 1}`)] : []));
  }
  return fixtureDocument({
    layers: [placing('r1', 'clip-1'), placing('r2', 'clip-2'), placing('r3', 'clip-2')],
    clips,
  });
}

describe('describeDocument', () => {
  it('lists every row of a document with groups, a part, tags and slices', () => {
    const summary = describeDocument(richDocument());
    expect(Object.keys(summary)).toEqual([
      'width', 'height', 'palette', 'paletteNames', 'layers', 'frames', 'deformers', 'links', 'tweens', 'tags', 'ramps',
      'variants', 'slices', 'terrains', 'selections', 'meta', 'tile', 'exports', 'clips', 'clipDepth',
    ]);
    expect(Object.keys(summary.layers[0])).toEqual(Object.keys(row('bg')));
    expect(summary).toEqual({
      width: 2,
      height: 2,
      palette: ['transparent', '#ff0000', '#00ff0080'],
      paletteNames: [null, 'red', null],
      layers: [
        row('bg', { locked: true, effectiveLocked: true }),
        row('g', {
          kind: 'group',
          visible: false,
          effectiveVisible: false,
          collapsed: true,
          locked: true,
          effectiveLocked: true,
        }),
        row('a', { parentId: 'g', effectiveVisible: false, effectiveLocked: true, opacity: 0.5 }),
        row('b', {
          parentId: 'g',
          effectiveVisible: false,
          effectiveLocked: true,
          clipped: true,
          clipBaseId: 'a',
          outline: { color: 2, width: 1, shape: 'circle', place: 'inside' },
        }),
        row('use', {
          kind: 'clip',
          label: '#8E4EC6',
          placement: {
            clipId: 'clip-A',
            fromFrameId: 'f3',
            toFrameId: 'f1',
            from: 0,
            to: 2,
            phase: 0,
            repeat: 'loop',
            x: 0,
            y: 0,
            path: { points: [{ x: 0, y: 0 }, { x: 1, y: 1 }], smooth: false, closed: false },
            easing: 'linear',
          },
        }),
      ],
      frames: [
        { id: 'f1', durationMs: 100, layerOrder: null },
        { id: 'f2', durationMs: 100, layerOrder: ['use', 'bg', 'g', 'a', 'b'] },
        { id: 'f3', durationMs: 100, layerOrder: null },
      ],
      deformers: [],
      links: [{ layerId: 'bg', frameIds: ['f1', 'f2', 'f3'] }],
      tweens: [
        { id: 'tween-1', layerId: 'bg', from: 0, to: 2, frameIds: ['f2', 'f3'], kind: 'wave', easing: 'easeIn', wave },
      ],
      tags: [
        { id: 'tag-1', name: 'walk', from: 1, to: 2, frameIds: ['f2', 'f3'], direction: 'pingpong', color: '#6E7074' },
      ],
      ramps: [
        {
          id: 'ramp-1',
          name: 'skin',
          indices: [2, 1, 9],
          colors: ['#00ff0080', '#ff0000', 'transparent'],
          cycle: { stepMs: 100, direction: 'forward', enabled: true },
        },
      ],
      variants: [{ id: 'variant-1', name: 'night', colors: ['transparent', '#ff0000', '#0000ff'] }],
      slices: [{ id: 'slice-1', name: 'head', x: -1, y: 0, w: 3, h: 1, export: false }],
      terrains: [
        {
          id: 'terrain-1',
          name: 'Terrain 1',
          tile: 4,
          baseLayerId: 'bg',
          baseX: 0,
          baseY: 0,
          cols: 3,
          rows: 1,
          cells: 2,
          error: 'the 8x12 base block at (0, 0) is not fully on the canvas',
        },
      ],
      selections: [{ id: 'sel-1', name: 'left', pixels: 2, bounds: { x: 0, y: 0, w: 1, h: 2 } }],
      meta: { role: 'character' },
      tile: 'x',
      exports: [{ name: 'sheet', kind: 'spritesheet', scale: 2, parts: { 'clip-A': 'bake' } }],
      clips: [
        {
          id: 'clip-A',
          name: 'clip-A',
          width: 2,
          height: 2,
          frames: [{ id: 'pf1', durationMs: 100 }],
          layers: [row('p1'), row('p2')],
          links: [],
          usedBy: [{ layerId: 'use', inClipId: null }],
          exportMode: 'explode',
        },
      ],
      clipDepth: 1,
    });
  });

  it('leaves out the part, tile and recipe keys of a document without them', () => {
    const summary = describeDocument(fixtureDocument({ layers: [layer('solo')] }));
    for (const key of ['tile', 'exports', 'clips', 'clipDepth', 'clipDepthWarning']) {
      expect(summary).not.toHaveProperty(key);
    }
  });

  it.each([
    [8, undefined],
    [9, 'parts are nested 9 deep (over 8): allowed, but compositing may get slow'],
  ])('parts nested %i deep carry the warning %j', (depth, warning) => {
    const summary = describeDocument(nestedParts(depth));
    expect(summary.clipDepth).toBe(depth);
    expect(summary.clipDepthWarning).toBe(warning);
    expect(summary.clips?.[1].usedBy).toEqual([
      { layerId: 'r2', inClipId: null },
      { layerId: 'r3', inClipId: null },
      { layerId: 'in-1', inClipId: 'clip-1' },
    ]);
  });
});
