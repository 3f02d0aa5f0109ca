/*
 * `.ulo` files for the benchmarks of large documents: 512 × 512 canvases of a chosen number of
 * layers and frames (16 layers and as many frames as a chosen file size takes, unless told), every
 * cel its own image with a pattern of its own.
 * A file is written by the core's own writer in a process of its own, so that the document it is
 * made from holds no memory in the benchmark's process afterwards.
 */
import { spawnSync } from 'node:child_process';
import { closeSync, openSync, statSync, writeSync } from 'node:fs';
import { celKey, createCel } from '../ui/core/document/cel';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import type { Document } from '../ui/core/document/document';
import { documentFileByteChunks } from '../ui/core/document/documentFileBytes';
import { newId } from '../ui/core/document/recordId';

export const largeSide = 512;
const defaultLayerCount = 16;
const pathVariable = 'ULO_LARGE_DOCUMENT_PATH';
const shapeVariable = 'ULO_LARGE_DOCUMENT_SHAPE';

/** How many frames and layers a large document has. */
export interface LargeShape {
  frames: number;
  layers: number;
}

/** The shape of 16 layers whose file is about `fileBytes`: base64 carries 3 pixel bytes in 4 characters. */
export function shapeOfFileSize(fileBytes: number): LargeShape {
  const frames = Math.max(1, Math.round((fileBytes * 3) / 4 / (largeSide * largeSide * defaultLayerCount)));
  return { frames, layers: defaultLayerCount };
}

/** The pixel bytes of a document of that shape. */
export function largePixelBytes(shape: LargeShape): number {
  return shape.frames * shape.layers * largeSide * largeSide;
}

function largeDocument({ frames: frameCount, layers: layerCount }: LargeShape): Document {
  const document = createDocument(largeSide, largeSide);
  document.palette.colors = [0, ...Array.from({ length: 30 }, (_, i) => packRgba((i * 53) & 255, 255 - i * 7, (i * 97) & 255, i % 9 === 8 ? 140 : 255))];
  document.layers = [];
  document.frames = Array.from({ length: frameCount }, () => ({ id: newId('frame'), durationMs: 80 }));
  document.cels.clear();
  for (let k = 0; k < layerCount; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: 1 });
    document.frames.forEach((frame, f) => {
      const pixels = new Uint8Array(largeSide * largeSide);
      for (let i = 0; i < pixels.length; i++) pixels[i] = (i * 7 + k * 13 + f * 5) % 23 < 11 ? 0 : 1 + ((i + f + k) % 30);
      document.cels.set(celKey(layerId, frame.id), createCel(layerId, frame.id, pixels));
    });
  }
  return document;
}

function writeFileHere(path: string, shape: LargeShape): void {
  const file = openSync(path, 'w');
  try {
    for (const piece of documentFileByteChunks(largeDocument(shape))) writeSync(file, piece);
  } finally {
    closeSync(file);
  }
}

/** Writes a `.ulo` file of that shape at `path` (in a process of its own); its size in bytes. */
export function writeLargeDocumentFile(path: string, shape: LargeShape): number {
  const script = `const { runnerImport } = await import('vite'); await runnerImport('./bench/largeDocumentFile.ts');`;
  const child = spawnSync(process.execPath, ['--input-type=module', '-e', script], {
    env: { ...process.env, [pathVariable]: path, [shapeVariable]: JSON.stringify(shape) },
    stdio: 'inherit',
  });
  if (child.status !== 0) throw new Error(`writing ${path} failed`);
  return statSync(path).size;
}

const asked = process.env[pathVariable];
if (asked) writeFileHere(asked, JSON.parse(process.env[shapeVariable] ?? '') as LargeShape);
