/*
 * How fast frames flatten: documents of several canvas sizes with 3 and 16
 * layers, flattened to RGBA as the stage shows them and to palette indices as
 * the exports take them. Prints canvas megapixels per second per case.
 * Run with `make bench`; never part of the test run.
 */
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import type { Document } from '../ui/core/document/document';
import { createCel, celKey } from '../ui/core/document/cel';
import { newId } from '../ui/core/document/recordId';
import { flattenFrameView } from '../ui/core/raster/blendFrame';
import { flattenFrameIndices } from '../ui/core/raster/flattenFrameIndices';

const canvasSizes: readonly [number, number][] = [
  [256, 256],
  [1024, 256],
  [1024, 1024],
  [4096, 4096],
];
const layerCounts = [3, 16];
/** Each case runs at least this long, after one warm-up run. */
const minimumMs = 500;

/**
 * A one-frame document whose layers each cover three quarters of the canvas
 * in a pattern of their own; every fourth layer is translucent, so the view
 * blends as well as copies.
 */
function benchDocument(width: number, height: number, layerCount: number): Document {
  const document = createDocument(width, height);
  const colours = Array.from({ length: 15 }, (_, i) => packRgba(i * 17, 255 - i * 17, (i * 53) & 255));
  document.palette.colors = [0, ...colours];
  document.layers = [];
  document.cels.clear();
  const frameId = document.frames[0].id;
  for (let k = 0; k < layerCount; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: k % 4 === 3 ? 0.6 : 1 });
    const pixels = new Uint8Array(width * height);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        if ((x * 7 + y * 13 + k * 5) % 4 !== 0) pixels[y * width + x] = 1 + (k % 15);
      }
    }
    document.cels.set(celKey(layerId, frameId), createCel(layerId, frameId, pixels));
  }
  return document;
}

function megapixelsPerSecond(document: Document, flatten: (document: Document, frameId: string) => Uint8Array): number {
  const frameId = document.frames[0].id;
  flatten(document, frameId);
  let runs = 0;
  const start = performance.now();
  let elapsed: number;
  do {
    flatten(document, frameId);
    runs++;
    elapsed = performance.now() - start;
  } while (elapsed < minimumMs);
  return (document.width * document.height * runs) / (elapsed / 1000) / 1e6;
}

console.log('canvas       layers   view (MP/s)   indices (MP/s)');
for (const [width, height] of canvasSizes) {
  for (const layerCount of layerCounts) {
    const document = benchDocument(width, height, layerCount);
    const view = megapixelsPerSecond(document, flattenFrameView);
    const indices = megapixelsPerSecond(document, flattenFrameIndices);
    const canvas = `${width}x${height}`.padEnd(12);
    const rates = `${view.toFixed(1).padStart(11)}   ${indices.toFixed(1).padStart(14)}`;
    console.log(`${canvas} ${String(layerCount).padStart(6)}   ${rates}`);
  }
}
