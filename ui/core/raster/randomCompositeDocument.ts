import { celKey } from '../document/cel';
import type { Clip, Placement } from '../document/clip';
import { packRgba } from '../document/color';
import type { CelMap, Document, Frame, TileMode } from '../document/document';
import { cel, fixtureDocument } from '../document/documentFixtures';
import type { Layer, LayerOutline } from '../document/layer';
import { RandomPicks, randomLayerList, shuffled } from '../document/randomLayerList';
import { seededRandom } from '../document/seededRandom';
import { outlinePlaces, outlineShapes } from './layerOutline';

/**
 * Seeded random documents for tests that compare two ways of compositing:
 * the layer trees of randomLayerList with layer opacity, outlines, placed and
 * nested parts, per-frame layer orders, translucent palette colours, cels
 * that are views into larger buffers, and now and then a cel shorter than
 * the canvas.
 */

function randomPixels(picks: RandomPicks, size: number, paletteLength: number): Uint8Array {
  const pixels = new Uint8Array(size);
  const density = picks.pick([0, 0.2, 0.6, 1]);
  // Now and then a slot past the palette's end, which paints nothing.
  const highest = Math.min(255, paletteLength + 1);
  for (let i = 0; i < size; i++) if (picks.chance(density)) pixels[i] = picks.int(1, highest);
  return pixels;
}

function randomPalette(picks: RandomPicks): number[] {
  const colors = [0];
  const length = picks.int(1, 24);
  for (let slot = 1; slot < length; slot++) {
    const alpha = picks.pick([255, 255, 255, 0, 1, 128, 254, picks.int(1, 254)]);
    colors.push(packRgba(picks.int(0, 255), picks.int(0, 255), picks.int(0, 255), alpha));
  }
  return colors;
}

function randomOutline(picks: RandomPicks, paletteLength: number): LayerOutline {
  return {
    // Sometimes a colour past the palette, which is not drawn.
    color: picks.int(1, paletteLength + 1),
    width: picks.int(1, 2),
    shape: picks.pick(outlineShapes),
    place: picks.pick(outlinePlaces),
  };
}

function randomPlacement(picks: RandomPicks, clipIds: readonly string[], frames: readonly Frame[]): Placement {
  return {
    clipId: picks.chance(0.9) ? picks.pick(clipIds) : 'missing-part',
    fromFrameId: picks.pick(frames).id,
    toFrameId: picks.pick(frames).id,
    phase: picks.int(0, 2),
    repeat: picks.chance(0.7) ? 'loop' : picks.int(1, 2),
    x: picks.int(-2, 3),
    y: picks.int(-2, 3),
    easing: 'linear',
  };
}

function randomFrames(picks: RandomPicks, prefix: string): Frame[] {
  return Array.from({ length: picks.int(1, 3) }, (_, k) => ({ id: `${prefix}${k}`, durationMs: 100 }));
}

/** Turns some layers into outlined or part-placing layers and paints the cels of a layer list. */
function dressLayers(
  picks: RandomPicks,
  layers: Layer[],
  frames: Frame[],
  size: number,
  paletteLength: number,
  clipIds: readonly string[],
  allowShortCels: boolean,
): CelMap {
  const cels: CelMap = new Map();
  for (const layer of layers) {
    if (picks.chance(0.25)) layer.outline = randomOutline(picks, paletteLength);
    if (layer.kind !== 'group' && clipIds.length > 0 && picks.chance(0.25)) {
      layer.kind = 'clip';
      layer.placement = randomPlacement(picks, clipIds, frames);
    }
    for (const frame of frames) {
      if (!picks.chance(0.8)) continue;
      const short = allowShortCels && picks.chance(0.1);
      let pixels = randomPixels(picks, short ? picks.int(0, size - 1) : size, paletteLength);
      if (picks.chance(0.1)) {
        // A view into a larger buffer, starting off a word boundary.
        const offset = picks.int(1, 3);
        const backing = new Uint8Array(pixels.length + offset);
        backing.set(pixels, offset);
        pixels = backing.subarray(offset);
      }
      cels.set(celKey(layer.id, frame.id), cel(layer.id, frame.id, pixels));
    }
  }
  for (const frame of frames) {
    if (picks.chance(0.3)) {
      const ids = layers.map((layer) => layer.id).filter(() => picks.chance(0.7));
      frame.layerOrder = shuffled(picks, ids);
    }
  }
  return cels;
}

/**
 * The document that one seed stands for; the same seed always gives the same
 * document. Its canvas is small unless a size is given.
 */
export function randomCompositeDocument(seed: number, size?: { width: number; height: number }): Document {
  const picks = new RandomPicks(seededRandom(seed));
  const width = size?.width ?? picks.int(1, 9);
  const height = size?.height ?? picks.int(1, 7);
  const colors = randomPalette(picks);
  const malformed = picks.chance(0.15);
  // Outlines grow from every pixel of a cel, so only documents without them get short cels.
  const allowShortCels = picks.chance(0.1);
  const clipIds = Array.from({ length: picks.int(0, 3) }, (_, k) => `clip${k}`);
  const clips: Clip[] = clipIds.map((id) => {
    const clipWidth = picks.int(1, 5);
    const clipHeight = picks.int(1, 5);
    const frames = randomFrames(picks, `${id}f`);
    const layers = randomLayerList(picks, picks.int(1, 5), `${id}l`, malformed);
    const cels = dressLayers(picks, layers, frames, clipWidth * clipHeight, colors.length, clipIds, false);
    return { id, name: id, width: clipWidth, height: clipHeight, frames, layers, cels };
  });
  const frames = randomFrames(picks, 'f');
  const layers = randomLayerList(picks, picks.int(1, 14), 'l', malformed);
  const cels = dressLayers(picks, layers, frames, width * height, colors.length, clipIds, allowShortCels);
  if (allowShortCels) for (const layer of layers) delete layer.outline;
  const tile: TileMode | undefined = picks.pick([undefined, undefined, 'x', 'y', 'both'] as const);
  return fixtureDocument({ width, height, palette: { colors }, layers, frames, cels, clips, tile });
}
