import { celKey, getCel } from './cel';
import { packRgba, parseHexColor } from './color';
import type { Cel, Document } from './document';
import { cel, fixtureDocument, frame, layer } from './documentFixtures';

/** Small records for the document file's tests. */

/** A 4 × 3 document holding one of every record kind the file carries, and one part. */
export function everyRecordDocument(): Document {
  const linked = Uint8Array.of(1, 1, 0, 0, 2, 2, 0, 0, 3, 3, 0, 4);
  return fixtureDocument({
    width: 4,
    height: 3,
    meta: { perspective: 'side', baseSize: 16 },
    palette: {
      colors: [0, ...['#ff0000', '#00ff00', '#0000ff', '#11223380'].map((text) => parseHexColor(text))],
      names: [null, 'red', null, 'blue'],
      positions: [null, { x: 0, y: 0 }, null, { x: 2, y: 1 }],
      gridCols: 8,
      gridRows: 4,
      variants: [{ id: 'variant-night', name: 'night', colors: [null, null, null, parseHexColor('#000080')] }],
      activeVariantId: 'variant-night',
    },
    frames: [frame('f1'), { id: 'f2', durationMs: 250 }, frame('f3', ['b', 'g', 'a', 'c']), frame('f4')],
    layers: [
      layer('g', { kind: 'group', collapsed: true, label: '#e05a5a' }),
      layer('a', {
        parentId: 'g',
        locked: true,
        alphaLocked: true,
        outline: { color: 2, width: 1, shape: 'circle', place: 'outside' },
      }),
      layer('b', { clipped: true, opacity: 0.5 }),
      layer('c', {
        kind: 'clip',
        placement: {
          clipId: 'clip-hero',
          fromFrameId: 'f2',
          toFrameId: 'f4',
          phase: 1,
          repeat: 2,
          x: -1,
          y: 2,
          path: { points: [{ x: 0, y: 0 }, { x: 1.5, y: 2 }], smooth: false, closed: false },
          easing: 'easeOut',
        },
      }),
    ],
    cels: new Map([
      ['a:f1', cel('a', 'f1', linked, 'image-linked')],
      ['b:f1', cel('b', 'f1', Uint8Array.of(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1))],
      ['a:f2', cel('a', 'f2', linked, 'image-linked')],
    ]),
    deformers: [
      {
        id: 'deformer-tilt',
        name: 'Tilt',
        params: { kind: 'rotate', degrees: 12.5, jitter: { strength: 0.25, seed: 7, target: 'all' } },
      },
    ],
    tweens: [
      { id: 'tw1', layerId: 'b', fromFrameId: 'f3', toFrameId: 'f1', easing: 'easeIn', params: { kind: 'rotate', degrees: 90 } },
      {
        id: 'tw2',
        layerId: 'a',
        fromFrameId: 'f1',
        toFrameId: 'f2',
        easing: 'linear',
        path: { points: [{ x: 0, y: 0 }, { x: 3, y: 1 }, { x: 1, y: 2 }], smooth: true, closed: true },
        loop: { fromFrameId: 'f3', toFrameId: 'f4', phase: 1 },
      },
      {
        id: 'tw3',
        layerId: 'a',
        fromFrameId: 'f3',
        toFrameId: 'f4',
        easing: 'easeInOut',
        wave: { axis: 'y', amplitude: 2, wavelength: 8, cycles: 1, anchor: 'low' },
      },
    ],
    tags: [{ id: 'tag1', name: 'walk', fromFrameId: 'f1', toFrameId: 'f3', direction: 'pingpong', color: '#8C7A5B' }],
    ramps: [{ id: 'ramp1', name: 'fire', indices: [3, 1, 2], cycle: { stepMs: 120, direction: 'reverse', enabled: true } }],
    slices: [
      { id: 'slice1', name: 'head', x: 0, y: 0, w: 2, h: 2, export: true },
      { id: 'slice2', name: 'hidden', x: -1, y: 1, w: 9, h: 1, export: false },
    ],
    selections: [{ id: 'sel1', name: 'corner', mask: Uint8Array.of(1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0) }],
    terrains: [
      {
        id: 'terrain1',
        name: 'Grass',
        tile: 4,
        baseLayerId: 'a',
        baseX: 0,
        baseY: 0,
        cols: 3,
        rows: 2,
        cells: Uint8Array.of(1, 1, 0, 1, 3, 0),
      },
    ],
    symmetry: { ax2: 4, by2: 3, mirrors: ['x', 'a'] },
    tile: 'both',
    agent: { ops: 3, firstAt: '2024-05-01T10:00:00.000Z', lastAt: '2024-05-02T11:30:00.000Z' },
    exports: [
      { name: 'sheet', kind: 'spritesheet', scale: 2, sheet: { layout: 'rows', wrap: { kind: 'maxWidth', maxWidth: 64 } } },
      { name: 'layered', kind: 'psd', psdFrames: 'groups', parts: new Map([['hero', 'bake']]) },
    ],
    clips: [
      {
        id: 'clip-hero',
        name: 'hero',
        width: 2,
        height: 2,
        frames: [frame('pf1'), { id: 'pf2', durationMs: 80 }],
        layers: [layer('part-layer', { visible: false })],
        cels: new Map([
          ['part-layer:pf1', cel('part-layer', 'pf1', Uint8Array.of(1, 0, 0, 1), 'image-part')],
          ['part-layer:pf2', cel('part-layer', 'pf2', Uint8Array.of(1, 0, 0, 1), 'image-part')],
        ]),
        exportMode: 'bake',
      },
    ],
  });
}

/** The smallest version-4 record that reads: a 4 × 4 canvas and empty lists, with the given keys added. */
export function minimalRecord(fields: Record<string, unknown> = {}): Record<string, unknown> {
  return { version: 4, width: 4, height: 4, palette: [], layers: [], cels: [], ...fields };
}

/** The layers and frames of `layeredDocument`. */
export const layeredIds = { layers: ['A', 'B', 'C'], frames: ['f1', 'f2', 'f3', 'f4'] };

/** 256² in three colours: layers A, B, C over frames f1–f4, every cel its own pattern, and B's f3 linked to its f2. */
export function layeredDocument(): Document {
  const side = 256;
  const { layers: layerIds, frames: frameIds } = layeredIds;
  const cels = new Map<string, Cel>();
  layerIds.forEach((layerId, k) =>
    frameIds.forEach((frameId, f) => {
      const pixels = new Uint8Array(side * side).map((_, i) => ((i >> 3) + k * 5 + f * 3) % 7 < 3 ? 0 : 1 + ((i + k + f) % 3));
      cels.set(celKey(layerId, frameId), cel(layerId, frameId, pixels));
    }),
  );
  const linked = getCel({ cels }, 'B', 'f2')!;
  cels.set(celKey('B', 'f3'), { ...linked, frameId: 'f3' });
  return fixtureDocument({
    width: side,
    height: side,
    palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 255, 0), packRgba(0, 0, 255)] },
    layers: layerIds.map((id) => layer(id)),
    frames: frameIds.map((id) => frame(id)),
    cels,
  });
}
