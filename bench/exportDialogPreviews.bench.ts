/*
 * How long the export dialogs take to work out what they show after each change of a choice —
 * the sprite sheet's layout line, the sequence's file names, the recipe's planned files and the
 * autotile sheet with its preview picture — on a 512 × 512 document of 256 frames and 4 layers.
 * Each beside a plain loop doing the same work (the cel signatures of the frames, the file names
 * as text, the entries' paths, the base block's quadrants copied into the sheet). A change must be
 * answered within one display frame (16.7 ms); the table says whether it is.
 * Run with `make bench NAME=exportDialogPreviews`; never part of the test run.
 */
import { celKey, createCel } from '../ui/core/document/cel';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import type { Document } from '../ui/core/document/document';
import { newId } from '../ui/core/document/recordId';
import { autotilePreview } from '../ui/dialogs/autotileChoice';
import { defaultRecipeForm, recipePreview } from '../ui/dialogs/exportRecipeForm';
import { sequenceResultLine } from '../ui/dialogs/sequenceChoice';
import { defaultSpriteSheetForm, spriteSheetPreview } from '../ui/dialogs/spriteSheetForm';
import { uiTextCatalog } from '../ui/resources/uiTextCatalog';

const side = 512;
const frameCount = 256;
const layerCount = 4;
const displayFrameMs = 1000 / 60;
const text = uiTextCatalog.en;

/** Four layers whose cels repeat every 8 frames (linked), two tags and a 2:3 slice for the autotile base. */
function benchDocument(): Document {
  const document = createDocument(side, side);
  document.palette.colors = [0, packRgba(200, 40, 40), packRgba(40, 200, 40), packRgba(40, 40, 200)];
  document.layers = [];
  document.cels.clear();
  document.frames = Array.from({ length: frameCount }, () => ({ id: newId('frame'), durationMs: 100 }));
  for (let k = 0; k < layerCount; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: 1 });
    const images = Array.from({ length: 8 }, (_, n) => {
      const pixels = new Uint8Array(side * side);
      for (let i = (k + n) % 5; i < pixels.length; i += 5) pixels[i] = 1 + ((i + k) % 3);
      return { pixels, imageId: newId('image') };
    });
    document.frames.forEach((frame, f) => {
      const { pixels, imageId } = images[f % 8];
      document.cels.set(celKey(layerId, frame.id), { ...createCel(layerId, frame.id, pixels), imageId });
    });
  }
  const [first, middle, last] = [document.frames[0], document.frames[127], document.frames[255]];
  document.tags = [
    { id: newId('tag'), name: 'walk', fromFrameId: first.id, toFrameId: middle.id, direction: 'forward', color: '#ff0000' },
    { id: newId('tag'), name: 'run', fromFrameId: document.frames[128].id, toFrameId: last.id, direction: 'forward', color: '#00ff00' },
  ];
  document.slices = [{ id: newId('slice'), name: 'base', x: 0, y: 0, w: 256, h: 384, export: false }];
  return document;
}

/** The median milliseconds of `run`, over at least 30 runs and half a second. */
function medianMs(run: () => void): number {
  run();
  const times: number[] = [];
  const start = performance.now();
  while (times.length < 30 || performance.now() - start < 500) {
    const t0 = performance.now();
    run();
    times.push(performance.now() - t0);
  }
  return times.sort((a, b) => a - b)[times.length >> 1];
}

function report(name: string, work: () => void, plain: () => void): void {
  const ms = medianMs(work);
  const plainMs = medianMs(plain);
  const verdict = ms <= displayFrameMs ? 'within a frame' : 'OVER A FRAME';
  console.log(`${name.padEnd(48)} ${ms.toFixed(2).padStart(8)} ms   plain ${plainMs.toFixed(2).padStart(7)} ms   ×${(ms / plainMs).toFixed(1).padStart(5)}   ${verdict}`);
}

const document = benchDocument();
const frameIds = document.frames.map((frame) => frame.id);
let sink = 0;

console.log(`${side} × ${side}, ${frameCount} frames, ${layerCount} layers; one display frame = ${displayFrameMs.toFixed(1)} ms`);

report(
  'sprite sheet: layout line, duplicates merged',
  () => (sink += spriteSheetPreview(document, { ...defaultSpriteSheetForm, mergeDuplicates: true }).layout.cells),
  () => {
    const seen = new Set<string>();
    for (const frame of document.frames) {
      seen.add(document.layers.map((layer) => document.cels.get(celKey(layer.id, frame.id))?.imageId ?? '-').join('\0'));
    }
    sink += seen.size;
  },
);

report(
  'sequence: first and last file names',
  () => (sink += sequenceResultLine(document, { format: 'png', frameIds, tagName: 'walk', scale: 1 }, 'hero', text)?.length ?? 0),
  () => {
    const names = frameIds.map((_, n) => `hero_walk_${String(n + 1).padStart(3, '0')}.png`);
    sink += `${names[0]} … ${names[names.length - 1]} (${names.length} files)`.length;
  },
);

report(
  'recipe: sequence split by tags, planned',
  () => {
    const preview = recipePreview(document, { ...defaultRecipeForm, kind: 'sequence', split: 'tags' }, 'hero');
    sink += preview.ok ? preview.plan.entries.length : 0;
  },
  () => {
    const paths: string[] = [];
    for (const tag of ['walk', 'run']) for (let n = 1; n <= 128; n++) paths.push(`hero_${tag}_${String(n).padStart(3, '0')}.png`);
    sink += new Set(paths).size;
  },
);

report(
  'recipe: PNG split by layers, planned',
  () => {
    const preview = recipePreview(document, { ...defaultRecipeForm, split: 'layers' }, 'hero');
    sink += preview.ok ? preview.plan.entries.length : 0;
  },
  () => {
    const paths = document.layers.map((layer) => `hero_${layer.name}.png`);
    sink += new Set(paths).size;
  },
);

report(
  'autotile: whole 512 × 512 canvas refused (not 2:3)',
  () => (sink += autotilePreview(document, frameIds[0], { source: { kind: 'document' }, spacing: 0, scale: 1, dest: 'file' }).ok ? 1 : 0),
  () => (sink += (side * 3 === side * 2 ? 1 : 0) + 1),
);

const sliceId = document.slices[0].id;
report(
  'autotile: 256 × 384 slice, sheet and preview',
  () => (sink += autotilePreview(document, frameIds[0], { source: { kind: 'slice', sliceId }, spacing: 0, scale: 1, dest: 'file' }).ok ? 1 : 0),
  () => {
    // The same copying: every cell's four quadrants from the base block, as palette slots and as RGBA.
    const tile = 128;
    const half = tile / 2;
    const sheetWidth = 8 * tile;
    const indices = new Uint8Array(sheetWidth * 6 * tile);
    const base = document.cels.get(celKey(document.layers[0].id, frameIds[0]))!.pixels;
    for (let cell = 0; cell < 47; cell++) {
      const cx = (cell % 8) * tile;
      const cy = Math.floor(cell / 8) * tile;
      for (let q = 0; q < 4; q++) {
        const sx = (q % 2) * half + (cell % 2) * tile;
        const sy = Math.floor(q / 2) * half + (cell % 3) * tile;
        for (let y = 0; y < half; y++) {
          const from = (sy + y) * side + sx;
          indices.set(base.subarray(from, from + half), (cy + Math.floor(q / 2) * half + y) * sheetWidth + cx + (q % 2) * half);
        }
      }
    }
    const colors = new Uint32Array(document.palette.colors.map((color) => (color === 0 ? 0 : color)));
    const rgba = new Uint32Array(indices.length);
    for (let i = 0; i < indices.length; i++) rgba[i] = colors[indices[i]];
    sink += rgba[1];
  },
);

console.log(`(checksum ${sink})`);
