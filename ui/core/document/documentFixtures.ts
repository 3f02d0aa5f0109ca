import type { Clip, Placement } from './clip';
import type { Cel, Document, Frame } from './document';
import type { Layer } from './layer';

/** Small records for tests: plain ids and only the fields a case is about. */

export function layer(id: string, fields: Partial<Layer> = {}): Layer {
  return { id, name: id, visible: true, opacity: 1, ...fields };
}

export function frame(id: string, layerOrder?: string[]): Frame {
  return layerOrder ? { id, durationMs: 100, layerOrder } : { id, durationMs: 100 };
}

export function cel(
  layerId: string,
  frameId: string,
  pixels: Uint8Array,
  imageId = `image-${layerId}-${frameId}`,
): Cel {
  return { layerId, frameId, imageId, pixels };
}

/** A layer that places the part. */
export function placing(id: string, clipId: string, fields: Partial<Layer> = {}): Layer {
  const placement: Placement = {
    clipId,
    fromFrameId: 'f1',
    toFrameId: 'f1',
    phase: 0,
    repeat: 'loop',
    x: 0,
    y: 0,
    easing: 'linear',
  };
  return layer(id, { kind: 'clip', placement, ...fields });
}

export function part(id: string, layers: Layer[] = []): Clip {
  return { id, name: id, width: 2, height: 2, frames: [frame('pf1')], layers, cels: new Map() };
}

/** A 2 × 2 document with the given records and empty side lists. */
export function fixtureDocument(fields: Partial<Document> = {}): Document {
  return {
    width: 2,
    height: 2,
    palette: { colors: [0] },
    layers: [],
    frames: [frame('f1')],
    cels: new Map(),
    deformers: [],
    tweens: [],
    tags: [],
    ramps: [],
    slices: [],
    selections: [],
    terrains: [],
    clips: [],
    meta: {},
    ...fields,
  };
}

/** The root places A; A places B twice and C once; D, placed by nothing, places C. */
export function nestedPartsDocument(): Document {
  return fixtureDocument({
    layers: [layer('bg'), placing('useA', 'clip-A'), placing('useMissing', 'clip-gone')],
    clips: [
      part('clip-A', [placing('a1', 'clip-B'), placing('a2', 'clip-C'), placing('a3', 'clip-B')]),
      part('clip-B'),
      part('clip-C', [layer('plain')]),
      part('clip-D', [placing('d1', 'clip-C')]),
    ],
  });
}

/** Two parts that place each other, the first placed by the root. */
export function mutualPartsDocument(): Document {
  return fixtureDocument({
    layers: [placing('useA', 'clip-A')],
    clips: [part('clip-A', [placing('a', 'clip-B')]), part('clip-B', [placing('b', 'clip-A')])],
  });
}
