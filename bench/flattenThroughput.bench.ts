/*
 * How fast frames flatten: documents of several canvas sizes with 3 and 16
 * layers, flattened to RGBA as the stage shows them (layer opacity applied)
 * and as files take them (without), and to palette indices. Beside each
 * figure, in the same run and on the same layer buffers: a tight plain
 * TypeScript loop and a plain C++ integer loop (g++ -O2), and the ratios.
 * Prints canvas megapixels per second, the median of several repetitions.
 * Run with `make bench NAME=flattenThroughput`; never part of the test run.
 */
import { celKey, createCel } from '../ui/core/document/cel';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import type { Document } from '../ui/core/document/document';
import { newId } from '../ui/core/document/recordId';
import { flattenFrameExport, flattenFrameView } from '../ui/core/raster/blendFrame';
import { flattenFrameIndices } from '../ui/core/raster/flattenFrameIndices';
import { CppFlattenReference, type CppFlattenRun } from './cppFlattenReference';
import { plainBlend, plainIndices, slotTable, type PlainLayer } from './plainFlattenLoops';
import { median, runsPerSecond } from './runsPerSecond';

const canvasSizes: readonly [number, number][] = [
  [256, 256],
  [1024, 256],
  [1024, 1024],
  [4096, 4096],
];
const layerCounts = [3, 16];
/** Each repetition runs each flatten for at least this long, after a warm-up at least this long. */
const minimumMs = 150;
const warmUpMs = 400;
const repetitions = 5;

/**
 * A one-frame document whose layers each cover three quarters of the canvas
 * in a pattern of their own. A third of the palette is translucent, every
 * fourth layer is at opacity 0.6 and every fifth (from the third) is hidden,
 * so the view blends as well as copies, and hidden layers cost nothing.
 */
function benchDocument(width: number, height: number, layerCount: number): Document {
  const document = createDocument(width, height);
  const colours = Array.from({ length: 15 }, (_, i) =>
    packRgba(i * 17, 255 - i * 17, (i * 53) & 255, i % 3 === 2 ? 90 + i * 8 : 255),
  );
  document.palette.colors = [0, ...colours];
  document.layers = [];
  document.cels.clear();
  const frameId = document.frames[0].id;
  for (let k = 0; k < layerCount; k++) {
    const layerId = newId('layer');
    const visible = k % 5 !== 2;
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible, opacity: k % 4 === 3 ? 0.6 : 1 });
    const pixels = new Uint8Array(width * height);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        if ((x * 7 + y * 13 + k * 5) % 4 !== 0) pixels[y * width + x] = 1 + ((k + x) % 15);
      }
    }
    document.cels.set(celKey(layerId, frameId), createCel(layerId, frameId, pixels));
  }
  return document;
}

/** The layers the references paint: the visible ones, bottom to top, with their slot tables. */
function plainLayers(document: Document): PlainLayer[] {
  const frameId = document.frames[0].id;
  return document.layers
    .filter((layer) => layer.visible)
    .map((layer) => ({
      pixels: document.cels.get(celKey(layer.id, frameId))!.pixels,
      view: slotTable(document.palette.colors, layer.opacity),
      exported: slotTable(document.palette.colors, 1),
    }));
}

function differingBytes(a: Uint8Array, b: Uint8Array): number {
  let count = Math.abs(a.length - b.length);
  for (let i = 0; i < Math.min(a.length, b.length); i++) if (a[i] !== b[i]) count++;
  return count;
}

type Way = 'view' | 'export' | 'indices';
const ways: readonly Way[] = ['view', 'export', 'indices'];

/** Per way of flattening, the rate of each repetition: the editor's, the plain loop's and the C++ loop's. */
type Rates = Record<Way, { editor: number[]; plain: number[]; cpp: number[] }>;

/**
 * Measures one document: the C++ reference first, then the editor and the
 * plain loop, each repetition measuring both once, one right after the
 * other, so that a busy spell of the machine slows them alike. The C++ runs
 * first because starting a process write-protects every page of this one
 * for a while, and on a virtual machine the faults that follow cost more
 * than a flatten; the warm-up takes them.
 */
function measure(document: Document, reference: CppFlattenReference | null): { rates: Rates; differing: Map<Way, string> } {
  const { width, height } = document;
  const frameId = document.frames[0].id;
  const layers = plainLayers(document);
  const megapixels = (width * height) / 1e6;
  const rgba = new Uint8Array(width * height * 4);
  const flat = new Uint8Array(width * height);
  const contenders: Record<Way, { editor: () => Uint8Array; plain: () => Uint8Array }> = {
    view: { editor: () => flattenFrameView(document, frameId), plain: () => (plainBlend(rgba, layers, true), rgba) },
    export: {
      editor: () => flattenFrameExport(document, frameId),
      plain: () => (plainBlend(rgba, layers, false), rgba),
    },
    indices: { editor: () => flattenFrameIndices(document, frameId), plain: () => (plainIndices(flat, layers), flat) },
  };
  const rates = Object.fromEntries(ways.map((way) => [way, { editor: [], plain: [], cpp: [] }])) as unknown as Rates;
  let native: CppFlattenRun | null = null;
  if (reference) {
    reference.load(width, height, layers);
    for (let repetition = 0; repetition < repetitions; repetition++) {
      native = reference.measure(minimumMs);
      for (const way of ways) rates[way].cpp.push(native[way]);
    }
  }
  // Until the engine has compiled the hot loops they run many times slower; the C++ is compiled ahead.
  for (const way of ways) {
    runsPerSecond(contenders[way].editor, warmUpMs);
    runsPerSecond(contenders[way].plain, warmUpMs);
  }
  for (let repetition = 0; repetition < repetitions; repetition++) {
    for (const way of ways) {
      const { editor, plain } = contenders[way];
      rates[way].editor.push(runsPerSecond(editor, minimumMs) * megapixels);
      rates[way].plain.push(runsPerSecond(plain, minimumMs) * megapixels);
    }
  }
  // The references round exactly; any difference from the editor's bytes is shown, not hidden.
  const nativePixels: Record<Way, Uint8Array> | null = native && {
    view: native.viewPixels,
    export: native.exportPixels,
    indices: native.indexPixels,
  };
  const differing = new Map(
    ways.map((way) => {
      const result = contenders[way].editor();
      const againstPlain = differingBytes(result, contenders[way].plain());
      const againstNative = nativePixels ? differingBytes(result, nativePixels[way]) : '-';
      return [way, `${againstPlain} / ${againstNative}`];
    }),
  );
  return { rates, differing };
}

const compiled = CppFlattenReference.compile();
const reference = typeof compiled === 'string' ? null : compiled;
if (!reference) console.log(`The C++ reference could not be built, so its columns are empty:\n${compiled}`);

const columns = ['canvas', 'layers', 'flatten', 'editor', 'plain TS', 'plain C++', 'vs TS', 'vs C++', 'bytes differing'];
const widths = [10, 7, 8, 9, 9, 10, 7, 7, 16];
const row = (cells: string[]) => cells.map((cell, i) => cell.padStart(widths[i])).join('  ');
console.log(
  `Megapixels per second of processor time, median of ${repetitions} repetitions; "vs" is the editor's rate over the reference's.`,
);
console.log(row(columns));

try {
  for (const [width, height] of canvasSizes) {
    for (const layerCount of layerCounts) {
      const { rates, differing } = measure(benchDocument(width, height, layerCount), reference);
      for (const way of ways) {
        const { editor, plain, cpp } = rates[way];
        const pairedRatio = `${median(editor.map((rate, i) => rate / plain[i])).toFixed(2)}x`;
        console.log(
          row([
            `${width}x${height}`,
            `${layerCount}`,
            way,
            median(editor).toFixed(1),
            median(plain).toFixed(1),
            cpp.length > 0 ? median(cpp).toFixed(1) : '-',
            pairedRatio,
            cpp.length > 0 ? `${(median(editor) / median(cpp)).toFixed(2)}x` : '-',
            differing.get(way)!,
          ]),
        );
      }
    }
  }
} finally {
  reference?.dispose();
}
