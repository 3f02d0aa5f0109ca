import { celKey } from '../core/document/cel';
import { unpackRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { ancestorGroups } from '../core/document/layerTree';
import { clippedLayerPixels, isClipMasked } from '../core/raster/clippedLayerPixels';
import {
  celType,
  chunkHeaderBytes,
  chunkType,
  colorProfileType,
  fileMagic,
  frameHeaderBytes,
  frameMagic,
  headerBytes,
  layerFlag,
  layerOpacityValidFlag,
  layerType,
  tagDirection,
} from './asepriteFormat';
import { explodeParts } from './explodeParts';
import { LittleEndianWriter } from './littleEndianWriter';
import { zlibCompress } from './zlibStreams';

const maxWord = 0xffff;

interface Chunk {
  type: number;
  data: Uint8Array;
}

/** The smallest rectangle holding every non-zero pixel; null for an empty picture. */
interface PixelBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

function pixelBox(pixels: Uint8Array, width: number, height: number): PixelBox | null {
  let left = width;
  let right = -1;
  let top = height;
  let bottom = -1;
  for (let y = 0; y < height; y++) {
    const row = y * width;
    for (let x = 0; x < width; x++) {
      if (pixels[row + x] === 0) continue;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      bottom = y;
    }
  }
  return right < 0 ? null : { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

function cropRows(pixels: Uint8Array, canvasWidth: number, box: PixelBox): Uint8Array {
  const out = new Uint8Array(box.width * box.height);
  for (let row = 0; row < box.height; row++) {
    const from = (box.y + row) * canvasWidth + box.x;
    out.set(pixels.subarray(from, from + box.width), row * box.width);
  }
  return out;
}

function clampWord(value: number, min: number): number {
  return Math.min(maxWord, Math.max(min, Math.round(value)));
}

function chunkOf(type: number, fill: (writer: LittleEndianWriter) => void): Chunk {
  const writer = new LittleEndianWriter();
  fill(writer);
  return { type, data: writer.finish() };
}

function colorProfileChunk(): Chunk {
  return chunkOf(chunkType.colorProfile, (w) => w.word(colorProfileType.srgb).word(0).dword(0).zeros(8));
}

function paletteChunk(document: Document): Chunk {
  const colors = document.palette.colors;
  return chunkOf(chunkType.palette, (w) => {
    w.dword(colors.length).dword(0).dword(Math.max(0, colors.length - 1)).zeros(8);
    for (const color of colors) {
      const { r, g, b, a } = unpackRgba(color);
      w.word(0).byte(r).byte(g).byte(b).byte(a);
    }
  });
}

function layerChunks(document: Document, layer: Layer): Chunk[] {
  let flags = layer.visible ? layerFlag.visible : 0;
  if (!layer.locked) flags |= layerFlag.editable;
  const isGroup = layer.kind === 'group';
  if (isGroup && layer.collapsed) flags |= layerFlag.collapsed;
  const opacity = Math.round(Math.min(1, Math.max(0, layer.opacity)) * 255);
  const chunks = [
    chunkOf(chunkType.layer, (w) =>
      w
        .word(flags)
        .word(isGroup ? layerType.group : layerType.image)
        .word(ancestorGroups(document, layer.id).length)
        .word(0)
        .word(0)
        .word(0)
        .byte(opacity)
        .zeros(3)
        .string(layer.name),
    ),
  ];
  const label = layer.label && /^#[0-9a-f]{6}$/i.exec(layer.label);
  if (label) {
    const rgb = parseInt(label[0].slice(1), 16);
    chunks.push(chunkOf(chunkType.userData, (w) => w.dword(2).byte(rgb >> 16).byte((rgb >> 8) & 0xff).byte(rgb & 0xff).byte(255)));
  }
  return chunks;
}

const directionNumber = new Map<string, number>([
  ['forward', tagDirection.forward],
  ['reverse', tagDirection.reverse],
  ['pingpong', tagDirection.pingpong],
]);

function tagsChunk(document: Document): Chunk | null {
  const frameIndex = new Map(document.frames.map((frame, index) => [frame.id, index]));
  const tags = document.tags.flatMap((tag) => {
    const from = frameIndex.get(tag.fromFrameId);
    const to = frameIndex.get(tag.toFrameId);
    return from === undefined || to === undefined ? [] : [{ tag, low: Math.min(from, to), high: Math.max(from, to) }];
  });
  if (tags.length === 0) return null;
  return chunkOf(chunkType.tags, (w) => {
    w.word(tags.length).zeros(8);
    for (const { tag, low, high } of tags) {
      const rgb = /^#[0-9a-f]{6}$/i.test(tag.color) ? parseInt(tag.color.slice(1), 16) : 0;
      w.word(low)
        .word(high)
        .byte(directionNumber.get(tag.direction) ?? tagDirection.forward)
        .word(0)
        .zeros(6)
        .byte(rgb >> 16)
        .byte((rgb >> 8) & 0xff)
        .byte(rgb & 0xff)
        .zeros(1)
        .string(tag.name);
    }
  });
}

function sliceChunks(document: Document): Chunk[] {
  return document.slices.map((slice) =>
    chunkOf(chunkType.slice, (w) => w.dword(1).dword(0).dword(0).string(slice.name).dword(0).long(slice.x).long(slice.y).dword(slice.w).dword(slice.h)),
  );
}

/**
 * The cel chunks of every frame. A picture is written once, cropped to its pixels and compressed,
 * in the first frame that shows it; later frames showing the same picture link back to that frame.
 */
async function celChunksByFrame(document: Document): Promise<Chunk[][]> {
  const out: Chunk[][] = document.frames.map(() => []);
  const { width, height } = document;
  for (const [layerIndex, layer] of document.layers.entries()) {
    if (layer.kind === 'group') continue;
    const clipped = isClipMasked(document, layer);
    const firstFrameOf = new Map<string, number>();
    const boxOf = new Map<string, PixelBox | null>();
    for (const [frameIndex, frame] of document.frames.entries()) {
      const cel = document.cels.get(celKey(layer.id, frame.id));
      if (!cel) continue;
      const pixels = clipped ? (clippedLayerPixels(document, layer.id, frame.id) ?? cel.pixels) : cel.pixels;
      const key = clipped ? `${cel.imageId}:${frameIndex}` : cel.imageId;
      if (!boxOf.has(key)) boxOf.set(key, pixelBox(pixels, width, height));
      const box = boxOf.get(key);
      if (!box) continue;
      const head = (w: LittleEndianWriter, type: number) => w.word(layerIndex).short(box.x).short(box.y).byte(255).word(type).short(0).zeros(5);
      const first = firstFrameOf.get(key);
      if (first !== undefined) {
        out[frameIndex].push(chunkOf(chunkType.cel, (w) => head(w, celType.linked).word(first)));
        continue;
      }
      firstFrameOf.set(key, frameIndex);
      const compressed = await zlibCompress(cropRows(pixels, width, box));
      out[frameIndex].push(chunkOf(chunkType.cel, (w) => head(w, celType.compressedImage).word(box.width).word(box.height).bytes(compressed)));
    }
  }
  return out;
}

function frameBytes(durationMs: number, chunks: readonly Chunk[]): Uint8Array {
  const chunkBytes = chunks.reduce((sum, chunk) => sum + chunkHeaderBytes + chunk.data.length, 0);
  const w = new LittleEndianWriter(frameHeaderBytes + chunkBytes);
  w.dword(frameHeaderBytes + chunkBytes)
    .word(frameMagic)
    .word(Math.min(chunks.length, maxWord))
    .word(clampWord(durationMs, 1))
    .zeros(2)
    .dword(chunks.length);
  for (const chunk of chunks) w.dword(chunkHeaderBytes + chunk.data.length).word(chunk.type).bytes(chunk.data);
  return w.finish();
}

/**
 * The document as an 8-bit indexed .aseprite file with transparent index 0, so its palette slots
 * carry over unchanged. Placed parts are baked into plain layers first. The same document always
 * gives the same bytes.
 */
export async function encodeAseprite(source: Document): Promise<Uint8Array> {
  const document = explodeParts(source, () => 'bake');
  const celChunks = await celChunksByFrame(document);
  const tags = tagsChunk(document);
  const firstFrameChunks: Chunk[] = [
    colorProfileChunk(),
    paletteChunk(document),
    ...document.layers.flatMap((layer) => layerChunks(document, layer)),
    ...(tags ? [tags] : []),
    ...sliceChunks(document),
  ];
  const frames = document.frames.map((frame, index) => frameBytes(frame.durationMs, index === 0 ? [...firstFrameChunks, ...celChunks[0]] : celChunks[index]));
  const body = frames.reduce((sum, frame) => sum + frame.length, 0);
  const w = new LittleEndianWriter(headerBytes + body);
  w.dword(headerBytes + body)
    .word(fileMagic)
    .word(document.frames.length)
    .word(document.width)
    .word(document.height)
    .word(8)
    .dword(layerOpacityValidFlag)
    .word(document.frames.length > 0 ? clampWord(document.frames[0].durationMs, 1) : 100)
    .dword(0)
    .dword(0)
    .byte(0)
    .zeros(3)
    .word(Math.min(document.palette.colors.length, maxWord))
    .byte(1)
    .byte(1)
    .short(0)
    .short(0)
    .word(16)
    .word(16)
    .zeros(84);
  for (const frame of frames) w.bytes(frame);
  return w.finish();
}
