import { describe, expect, it } from 'vitest';
import { celKey, getCel } from './cel';
import { cloneDocument } from './cloneDocument';
import { packRgba } from './color';
import { createDocument } from './createDocument';
import type { Cel, Document } from './document';

/** A document that uses every field, with two cels linked across two frames. */
function richDocument(): Document {
  const document = createDocument(2, 2);
  const layerId = document.layers[0].id;
  const [first] = document.frames;
  const second = { id: 'frame-2', durationMs: 80, layerOrder: [layerId, 'layer-part'] };
  document.frames.push(second);
  const firstCel = getCel(document, layerId, first.id)!;
  document.cels.set(celKey(layerId, second.id), { ...firstCel, frameId: second.id });

  const path = { points: [{ x: 0, y: 0 }, { x: 4, y: 2 }], smooth: true, closed: false };
  document.layers.push({
    id: 'layer-part',
    name: 'Part',
    visible: true,
    opacity: 0.5,
    kind: 'clip',
    outline: { color: 1, width: 2, shape: 'circle', place: 'outside' },
    placement: {
      clipId: 'clip-1',
      fromFrameId: first.id,
      toFrameId: second.id,
      phase: 0,
      repeat: 'loop',
      x: 1,
      y: 1,
      path,
      easing: 'linear',
    },
  });
  const partPixels = Uint8Array.of(1, 0, 0, 1);
  document.clips.push({
    id: 'clip-1',
    name: 'Blink',
    width: 2,
    height: 2,
    frames: [{ id: 'frame-p1', durationMs: 100 }, { id: 'frame-p2', durationMs: 100 }],
    layers: [{ id: 'layer-p', name: 'Eye', visible: true, opacity: 1 }],
    cels: new Map<string, Cel>([
      ['layer-p:frame-p1', { layerId: 'layer-p', frameId: 'frame-p1', imageId: 'image-p', pixels: partPixels }],
      ['layer-p:frame-p2', { layerId: 'layer-p', frameId: 'frame-p2', imageId: 'image-p', pixels: partPixels }],
    ]),
    exportMode: 'bake',
  });

  document.palette = {
    colors: [0, packRgba(255, 0, 0)],
    positions: [null, { x: 0, y: 0 }],
    variants: [{ id: 'variant-1', name: 'Night', colors: [null, packRgba(0, 0, 80)] }],
  };
  document.deformers.push({
    id: 'deformer-1',
    name: 'Lean',
    params: {
      kind: 'puppet',
      pins: [{ src: { x: 0, y: 0 }, dst: { x: 1, y: 0 } }],
      jitter: { strength: 0.5, seed: 3, target: 'all' },
    },
  });
  document.tweens.push({
    id: 'tween-1',
    layerId,
    fromFrameId: first.id,
    toFrameId: second.id,
    easing: 'easeIn',
    path: { ...path, points: path.points.map((point) => ({ ...point })) },
    loop: { fromFrameId: first.id, toFrameId: first.id, phase: 0 },
  });
  document.tags.push({
    id: 'tag-1',
    name: 'walk',
    fromFrameId: first.id,
    toFrameId: second.id,
    direction: 'pingpong',
    color: '#6E7074',
  });
  document.ramps.push({
    id: 'ramp-1',
    name: 'reds',
    indices: [1, 2],
    cycle: { stepMs: 100, direction: 'forward', enabled: true },
  });
  document.slices.push({ id: 'slice-1', name: 'head', x: 0, y: 0, w: 2, h: 1, export: true });
  document.selections.push({ id: 'sel-1', name: 'top', mask: Uint8Array.of(1, 1, 0, 0) });
  document.terrains.push({
    id: 'terrain-1',
    name: 'Terrain 1',
    tile: 4,
    baseLayerId: layerId,
    baseX: 0,
    baseY: 0,
    cols: 2,
    rows: 1,
    cells: Uint8Array.of(1, 3),
  });
  document.meta = { perspective: 'iso', baseSize: 16 };
  document.symmetry = { ax2: 2, by2: 2, mirrors: ['x', 'y'] };
  document.tile = 'both';
  document.agent = { ops: 3, firstAt: '2024-01-01T00:00:00.000Z', lastAt: '2024-01-02T00:00:00.000Z' };
  document.exports = [
    {
      name: 'sheet',
      kind: 'spritesheet',
      sheet: { layout: 'rows', wrap: { kind: 'columns', columns: 4 } },
      parts: new Map([['Blink', 'bake']]),
    },
  ];
  return document;
}

/** Every object (records, lists, maps, byte arrays) reachable from a value. */
function reachableObjects(value: unknown, found = new Set<object>()): Set<object> {
  if (typeof value !== 'object' || value === null || found.has(value)) return found;
  found.add(value);
  if (ArrayBuffer.isView(value)) {
    found.add(value.buffer);
    return found;
  }
  const children = value instanceof Map ? [...value.keys(), ...value.values()] : Object.values(value);
  for (const child of children) reachableObjects(child, found);
  return found;
}

describe('cloneDocument', () => {
  it('copies every field and keeps every id', () => {
    const source = richDocument();
    expect(cloneDocument(source)).toStrictEqual(source);
  });

  it('shares no object, list, map or buffer with the source', () => {
    const source = richDocument();
    const sourceObjects = reachableObjects(source);
    const shared = [...reachableObjects(cloneDocument(source))].filter((object) => sourceObjects.has(object));
    expect(shared).toEqual([]);
  });

  it('keeps linked cels linked in the copy and apart from the source', () => {
    const source = richDocument();
    const copy = cloneDocument(source);
    const layerId = source.layers[0].id;
    const [first, second] = source.frames.map((frame) => frame.id);
    const copied = [getCel(copy, layerId, first)!, getCel(copy, layerId, second)!];
    expect(copied[0].pixels).toBe(copied[1].pixels);

    copied[0].pixels[3] = 9;
    expect(copied[1].pixels[3]).toBe(9);
    expect(getCel(source, layerId, first)!.pixels[3]).toBe(0);
    expect(getCel(source, layerId, second)!.pixels[3]).toBe(0);

    const partCels = [...copy.clips[0].cels.values()];
    expect(partCels[0].pixels).toBe(partCels[1].pixels);
    expect(partCels[0].pixels).not.toBe([...source.clips[0].cels.values()][0].pixels);
  });

  it('carries over only the document fields and takes missing side lists as empty', () => {
    const source = createDocument(1, 1) as Document & { scratch?: number };
    source.scratch = 1;
    delete (source as Partial<Document>).selections;
    delete (source as Partial<Document>).terrains;
    delete (source as Partial<Document>).clips;
    const copy = cloneDocument(source);
    expect('scratch' in copy).toBe(false);
    expect(copy).toMatchObject({ selections: [], terrains: [], clips: [] });
    for (const optional of ['symmetry', 'tile', 'agent', 'exports']) expect(optional in copy).toBe(false);
  });

  it('copies warp parameters whatever their stored shape', () => {
    const source = createDocument(1, 1);
    source.deformers.push({ id: 'deformer-odd', name: 'odd', params: { kind: 'mesh', points: 5 } as never });
    const odd = { id: 'tween-odd', layerId: 'l', fromFrameId: 'a', toFrameId: 'b', easing: 'linear' as const };
    source.tweens.push({ ...odd, params: null as never });
    const copy = cloneDocument(source);
    expect(copy.deformers).toStrictEqual(source.deformers);
    expect(copy.tweens[0].params).toBeNull();
  });
});
