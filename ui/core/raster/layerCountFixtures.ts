import { celKey } from '../document/cel';
import type { Clip } from '../document/clip';
import { packRgba } from '../document/color';
import type { Document, Frame } from '../document/document';
import { cel, fixtureDocument } from '../document/documentFixtures';
import type { Layer } from '../document/layer';

/**
 * Documents with thousands of layers, for checking that compositing and
 * describing grow with the layer count and not with its square.
 */

const framesOf = (prefix: string): Frame[] => [
  { id: `${prefix}f1`, durationMs: 100 },
  { id: `${prefix}f2`, durationMs: 100 },
];

/** A small part with two layers, placed by the document's part layers. */
function smallPart(): Clip {
  const frames = framesOf('part-');
  const layers: Layer[] = [
    { id: 'part-a', name: 'a', visible: true, opacity: 1 },
    { id: 'part-b', name: 'b', visible: true, opacity: 0.5, clipped: true },
  ];
  const cels = new Map(
    layers.flatMap((layer) =>
      frames.map((frame) => [celKey(layer.id, frame.id), cel(layer.id, frame.id, Uint8Array.of(1, 0, 2, 3))] as const),
    ),
  );
  return { id: 'part', name: 'part', width: 2, height: 2, frames, layers, cels };
}

/**
 * A document of `layerCount` layers in a realistic mix: groups of ten with a
 * nested group in every other one, runs of clipped layers, hidden layers and
 * groups, a few outlined layers and groups, and a layer placing a part every
 * hundred layers. Every image layer has a cel on both frames; a canvas of
 * 4 × 4 keeps the pixel work small beside the tree work.
 */
export function manyLayerDocument(layerCount: number, width = 4, height = 4): Document {
  const frames = framesOf('');
  const layers: Layer[] = [];
  const size = width * height;
  let group: Layer | undefined;
  let inner: Layer | undefined;
  for (let k = 0; k < layerCount; k++) {
    const id = `layer-${k}`;
    const layer: Layer = { id, name: id, visible: k % 7 !== 3, opacity: k % 5 === 4 ? 0.5 : 1 };
    if (k % 10 === 0) {
      layer.kind = 'group';
      if (k % 40 === 0) layer.outline = { color: 2, width: 1, shape: 'square', place: 'both' };
      group = layer;
      inner = undefined;
    } else if (k % 20 === 5) {
      layer.kind = 'group';
      layer.parentId = group?.id;
      inner = layer;
    } else {
      layer.parentId = (k % 20 > 5 && k % 20 < 9 ? inner : group)?.id;
      if (k % 3 === 0) layer.clipped = true;
      if (k % 50 === 7) layer.outline = { color: 1, width: 1, shape: 'circle', place: 'outside' };
      if (k % 100 === 42) {
        layer.kind = 'clip';
        layer.placement = {
          clipId: 'part',
          fromFrameId: 'f1',
          toFrameId: 'f2',
          phase: 0,
          repeat: 'loop',
          x: 1,
          y: 1,
          easing: 'linear',
        };
      }
    }
    if (layer.parentId === undefined) delete layer.parentId;
    layers.push(layer);
  }
  const cels = new Map(
    layers
      .filter((layer) => layer.kind === undefined)
      .flatMap((layer, n) =>
        frames.map((frame) => {
          const pixels = Uint8Array.from({ length: size }, (_, i) => (i + n) % 4);
          return [celKey(layer.id, frame.id), cel(layer.id, frame.id, pixels)] as const;
        }),
      ),
  );
  const colors = [0, packRgba(200, 40, 40), packRgba(40, 200, 40, 128), packRgba(40, 40, 200)];
  return fixtureDocument({ width, height, palette: { colors }, layers, frames, cels, clips: [smallPart()] });
}

/**
 * The document with every layer (its parts' layers too) replaced by a stand-in
 * that counts how often a field of it is read: the work done on the layer
 * tree, whatever form it takes.
 */
export function countingLayerReads(document: Document): { document: Document; reads: () => number } {
  let reads = 0;
  const counted = (layer: Layer): Layer =>
    new Proxy(layer, {
      get(target, field, receiver) {
        reads++;
        return Reflect.get(target, field, receiver);
      },
    });
  const clips = document.clips.map((clip) => ({ ...clip, layers: clip.layers.map(counted) }));
  return { document: { ...document, layers: document.layers.map(counted), clips }, reads: () => reads };
}
