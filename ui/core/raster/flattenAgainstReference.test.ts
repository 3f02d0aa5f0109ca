import { beforeAll, describe, expect, it, vi } from 'vitest';
import { celKey } from '../document/cel';
import { packRgba } from '../document/color';
import type { Document } from '../document/document';
import { cel, fixtureDocument, layer } from '../document/documentFixtures';
import { plainLayerTreeIndex } from '../document/plainLayerTreeIndex';
import { RandomPicks } from '../document/randomLayerList';
import { seededRandom } from '../document/seededRandom';
import { flattenFrameExport, flattenFrameView, flattenFrameWithOverrides } from './blendFrame';
import { flattenFrameIndices } from './flattenFrameIndices';
import type { framePaintEntries as framePaintEntriesType } from './framePaintEntries';
import type { LayerPixelOverrides } from './layerPixels';
import type { PaintEntry } from './paintEntries';
import { randomCompositeDocument } from './randomCompositeDocument';

/*
 * The compositor's fast paths must give byte for byte what the first, plain
 * compositor gave. That one is kept here as it was: the paint list built by
 * asking the plain layer-tree queries one layer at a time, every entry
 * painted pixel by pixel with floating-point source-over, and the index
 * flatten copying every non-zero index.
 */

/** The paint list of a fresh copy of the compositor whose tree questions go to the plain queries. */
let referenceEntries: typeof framePaintEntriesType;

beforeAll(async () => {
  vi.resetModules();
  vi.doMock('../document/layerTreeIndex', () => ({ layerTreeIndex: plainLayerTreeIndex }));
  referenceEntries = (await import('./framePaintEntries')).framePaintEntries;
  vi.doUnmock('../document/layerTreeIndex');
  vi.resetModules();
});

function referenceBlendOver(target: Uint8Array, at: number, r: number, g: number, b: number, a: number): void {
  if (a === 0) return;
  if (a === 255) {
    target[at] = r;
    target[at + 1] = g;
    target[at + 2] = b;
    target[at + 3] = 255;
    return;
  }
  const f = target[at + 3];
  const outAlpha = Math.round(a + (f * (255 - a)) / 255);
  if (outAlpha === 0) {
    target.fill(0, at, at + 4);
    return;
  }
  // The exact quotient (c·a·255 + d·f·(255 − a)) / (255·p), halves rounded up.
  const channel = (c: number, d: number) => {
    const numerator = c * a * 255 + d * f * (255 - a);
    const denominator = 255 * outAlpha;
    const whole = Math.floor(numerator / denominator);
    return Math.min(255, 2 * (numerator - whole * denominator) >= denominator ? whole + 1 : whole);
  };
  target[at] = channel(r, target[at]);
  target[at + 1] = channel(g, target[at + 1]);
  target[at + 2] = channel(b, target[at + 2]);
  target[at + 3] = outAlpha;
}

function referenceBlend(document: Document, entries: readonly PaintEntry[], applyOpacity: boolean): Uint8Array {
  const size = document.width * document.height;
  const out = new Uint8Array(size * 4);
  const colors = document.palette.colors;
  for (const entry of entries) {
    const opacity = applyOpacity ? entry.opacity : 1;
    if (!(opacity > 0)) continue;
    for (let i = 0; i < size; i++) {
      const slot = entry.pixels[i];
      if (!slot || slot >= Math.min(colors.length, 256)) continue;
      const color = colors[slot] >>> 0;
      const alpha = color & 0xff;
      const scaled = alpha * opacity;
      const sourceAlpha =
        opacity === 1 ? alpha : Number.isFinite(scaled) ? Math.min(255, Math.max(0, Math.round(scaled))) : 0;
      referenceBlendOver(out, i * 4, color >>> 24, (color >>> 16) & 0xff, (color >>> 8) & 0xff, sourceAlpha);
    }
  }
  return out;
}

function referenceIndices(document: Document, entries: readonly PaintEntry[]): Uint8Array {
  const size = document.width * document.height;
  const out = new Uint8Array(size);
  for (const { pixels } of entries) for (let i = 0; i < size; i++) if (pixels[i]) out[i] = pixels[i];
  return out;
}

/** Replacement pixels for a few layers, as a live preview would give them. */
function randomOverrides(document: Document, seed: number): Map<string, Uint8Array> {
  const picks = new RandomPicks(seededRandom(seed ^ 0x5eed));
  const overrides = new Map<string, Uint8Array>();
  for (const layer of document.layers) {
    if (!picks.chance(0.3)) continue;
    const pixels = new Uint8Array(document.width * document.height);
    for (let i = 0; i < pixels.length; i++) if (picks.chance(0.5)) pixels[i] = picks.int(1, 4);
    overrides.set(layer.id, pixels);
  }
  return overrides;
}

function randomLayerIds(document: Document, seed: number): Set<string> {
  const picks = new RandomPicks(seededRandom(seed ^ 0x1d5));
  return new Set(document.layers.filter(() => picks.chance(0.5)).map((layer) => layer.id));
}

function entriesOf(document: Document, frameId: string, overrides?: LayerPixelOverrides, layerIds?: Set<string>) {
  return referenceEntries(document, frameId, overrides, layerIds);
}

/** Every way the frame is flattened, each beside what the reference gives. */
function flattenings(document: Document, frameId: string, seed: number) {
  const overrides = randomOverrides(document, seed);
  const layerIds = randomLayerIds(document, seed);
  const entries = entriesOf(document, frameId);
  return [
    { name: 'view', actual: flattenFrameView(document, frameId), expected: referenceBlend(document, entries, true) },
    { name: 'export', actual: flattenFrameExport(document, frameId), expected: referenceBlend(document, entries, false) },
    {
      name: 'overrides',
      actual: flattenFrameWithOverrides(
        document,
        frameId,
        [...overrides].map(([layerId, pixels]) => ({ layerId, pixels })),
      ),
      expected: referenceBlend(document, entriesOf(document, frameId, overrides), true),
    },
    { name: 'indices', actual: flattenFrameIndices(document, frameId), expected: referenceIndices(document, entries) },
    {
      // A long export flattens every frame into one buffer, which still holds the frame before.
      name: 'indices into a used buffer',
      actual: flattenFrameIndices(document, frameId, null, new Uint8Array(document.width * document.height).fill(0x5a)),
      expected: referenceIndices(document, entries),
    },
    {
      name: 'indices of some layers',
      actual: flattenFrameIndices(document, frameId, layerIds),
      expected: referenceIndices(document, entriesOf(document, frameId, undefined, layerIds)),
    },
  ];
}

/** Where two buffers differ (the first few places), so that a failure names pixels rather than dumping buffers. */
function differingPositions(actual: Uint8Array, expected: Uint8Array): number[] {
  const positions: number[] = [];
  for (let i = 0; i < Math.max(actual.length, expected.length) && positions.length < 8; i++) {
    if (actual[i] !== expected[i]) positions.push(i);
  }
  return positions;
}

const seedCount = 600;
const seedsPerCase = 150;

describe('flattening against the plain reference compositor', () => {
  for (let first = 1; first <= seedCount; first += seedsPerCase) {
    const last = first + seedsPerCase - 1;
    it(`gives the same bytes for the random documents of seeds ${first} to ${last}`, () => {
      for (let seed = first; seed <= last; seed++) {
        const document = randomCompositeDocument(seed);
        for (const frameId of [...document.frames.map((frame) => frame.id), 'no-such-frame']) {
          for (const { name, actual, expected } of flattenings(document, frameId, seed)) {
            expect(Array.from(actual), `seed ${seed}, frame ${frameId}, ${name}`).toEqual(Array.from(expected));
          }
        }
      }
    });
  }

  it('gives the same bytes on canvases larger than one painting pass', () => {
    for (let seed = 1; seed <= 6; seed++) {
      const document = randomCompositeDocument(seed, { width: 181, height: 97 });
      for (const { name, actual, expected } of flattenings(document, document.frames[0].id, seed)) {
        expect(differingPositions(actual, expected), `seed ${seed}, ${name}`).toEqual([]);
      }
    }
  });

  it('blends every colour over every opaque colour at every alpha as the reference does', () => {
    // Slot k is red k − 1 and green 256 − k, so the two channels see every value from 0 to 255.
    const colors = [0, ...Array.from({ length: 255 }, (_, k) => packRgba(k, 255 - k, (k * 7) & 255))];
    const below = Uint8Array.from({ length: 255 * 255 }, (_, i) => (i % 255) + 1);
    const over = Uint8Array.from({ length: 255 * 255 }, (_, i) => Math.floor(i / 255) + 1);
    for (let alpha = 1; alpha < 255; alpha++) {
      const document = fixtureDocument({
        width: 255,
        height: 255,
        palette: { colors },
        layers: [layer('below'), layer('over', { opacity: alpha / 255 })],
        cels: new Map([
          [celKey('below', 'f1'), cel('below', 'f1', below)],
          [celKey('over', 'f1'), cel('over', 'f1', over)],
        ]),
      });
      const expected = referenceBlend(document, referenceEntries(document, 'f1'), true);
      expect(differingPositions(flattenFrameView(document, 'f1'), expected), `alpha ${alpha}`).toEqual([]);
    }
    // Sixteen million blends through the frozen reference take a few seconds on a busy machine.
  }, 60_000);

  it('meets every feature it is meant to cover across the seeds', () => {
    const seen = new Set<string>();
    for (let seed = 1; seed <= seedCount; seed++) {
      const document = randomCompositeDocument(seed);
      const colors = document.palette.colors;
      for (const layer of document.layers) {
        if (!layer.visible) seen.add('hidden layer');
        if (layer.kind === 'group') seen.add('group');
        if (layer.clipped) seen.add('clipped layer');
        if (layer.outline) seen.add('outline');
        if (layer.kind === 'clip') seen.add('placed part');
        if (layer.opacity > 0 && layer.opacity < 1) seen.add('layer opacity');
      }
      if (colors.some((color) => (color & 0xff) > 0 && (color & 0xff) < 255)) seen.add('translucent colour');
      if (document.frames.some((frame) => frame.layerOrder)) seen.add('frame layer order');
      if (document.clips.some((clip) => clip.layers.some((layer) => layer.kind === 'clip'))) seen.add('nested part');
      if (document.tile) seen.add('tile mode');
    }
    expect([...seen].sort()).toEqual(
      [
        'clipped layer',
        'frame layer order',
        'group',
        'hidden layer',
        'layer opacity',
        'nested part',
        'outline',
        'placed part',
        'tile mode',
        'translucent colour',
      ].sort(),
    );
  });
});
