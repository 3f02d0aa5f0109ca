/*
 * .aseprite files for the reader tests, laid out byte by byte from the published chunk tables —
 * never by our own writer, so a shared misreading of the format cannot hide in both.
 */
import { deflateSync } from 'node:zlib';
import { LittleEndianWriter } from './littleEndianWriter';

export interface TestChunk {
  type: number;
  data: Uint8Array;
}

export interface TestFrame {
  durationMs?: number;
  chunks: TestChunk[];
}

export interface TestFileHeader {
  width: number;
  height: number;
  depth: number;
  transparentIndex?: number;
  /** Header flags; absent = 1 (layer opacity valid). */
  flags?: number;
}

function chunk(type: number, fill: (w: LittleEndianWriter) => void): TestChunk {
  const w = new LittleEndianWriter();
  fill(w);
  return { type, data: w.finish() };
}

/** A whole file: the 128-byte header, then each frame with its 16-byte head and chunks. */
export function testAsepriteFile(header: TestFileHeader, frames: readonly TestFrame[]): Uint8Array {
  const w = new LittleEndianWriter();
  w.dword(0).word(0xa5e0).word(frames.length).word(header.width).word(header.height).word(header.depth);
  w.dword(header.flags ?? 1).word(100).dword(0).dword(0).byte(header.transparentIndex ?? 0).zeros(3);
  w.word(0).byte(1).byte(1).short(0).short(0).word(16).word(16).zeros(84);
  for (const frame of frames) {
    const size = 16 + frame.chunks.reduce((sum, c) => sum + 6 + c.data.length, 0);
    w.dword(size).word(0xf1fa).word(frame.chunks.length).word(frame.durationMs ?? 100).zeros(2).dword(frame.chunks.length);
    for (const c of frame.chunks) w.dword(6 + c.data.length).word(c.type).bytes(c.data);
  }
  const bytes = w.finish();
  new DataView(bytes.buffer).setUint32(0, bytes.length, true);
  return bytes;
}

export interface TestLayer {
  name: string;
  /** Absent = visible and editable. */
  flags?: number;
  type?: number;
  childLevel?: number;
  blendMode?: number;
  opacity?: number;
}

export function layerChunk(layer: TestLayer): TestChunk {
  return chunk(0x2004, (w) =>
    w
      .word(layer.flags ?? 3)
      .word(layer.type ?? 0)
      .word(layer.childLevel ?? 0)
      .zeros(4)
      .word(layer.blendMode ?? 0)
      .byte(layer.opacity ?? 255)
      .zeros(3)
      .string(layer.name),
  );
}

export interface TestCel {
  layer: number;
  x?: number;
  y?: number;
  opacity?: number;
  width: number;
  height: number;
  pixels: readonly number[];
}

function celHead(w: LittleEndianWriter, cel: { layer: number; x?: number; y?: number; opacity?: number }, type: number): LittleEndianWriter {
  return w
    .word(cel.layer)
    .short(cel.x ?? 0)
    .short(cel.y ?? 0)
    .byte(cel.opacity ?? 255)
    .word(type)
    .zeros(7);
}

export function rawCelChunk(cel: TestCel): TestChunk {
  return chunk(0x2005, (w) => celHead(w, cel, 0).word(cel.width).word(cel.height).bytes(Uint8Array.from(cel.pixels)));
}

/** A compressed cel whose stream is given as it stands (for damaged or oversized streams). */
export function compressedCelChunk(cel: Omit<TestCel, 'pixels'>, stream: Uint8Array): TestChunk {
  return chunk(0x2005, (w) => celHead(w, cel, 2).word(cel.width).word(cel.height).bytes(stream));
}

/** A compressed cel of the pixels, deflated by Node's zlib. */
export function deflatedCelChunk(cel: TestCel): TestChunk {
  return compressedCelChunk(cel, new Uint8Array(deflateSync(Uint8Array.from(cel.pixels))));
}

export function linkedCelChunk(layer: number, frame: number): TestChunk {
  return chunk(0x2005, (w) => celHead(w, { layer }, 1).word(frame));
}

export function paletteChunk(colors: readonly (readonly [number, number, number, number])[]): TestChunk {
  return chunk(0x2019, (w) => {
    w.dword(colors.length).dword(0).dword(colors.length - 1).zeros(8);
    for (const [r, g, b, a] of colors) w.word(0).byte(r).byte(g).byte(b).byte(a);
  });
}

export interface TestTag {
  from: number;
  to: number;
  direction?: number;
  repeat?: number;
  rgb?: readonly [number, number, number];
  name: string;
}

export function tagsChunk(tags: readonly TestTag[]): TestChunk {
  return chunk(0x2018, (w) => {
    w.word(tags.length).zeros(8);
    for (const tag of tags) {
      const [r, g, b] = tag.rgb ?? [0, 0, 0];
      w.word(tag.from)
        .word(tag.to)
        .byte(tag.direction ?? 0)
        .word(tag.repeat ?? 0)
        .zeros(6)
        .byte(r)
        .byte(g)
        .byte(b)
        .zeros(1)
        .string(tag.name);
    }
  });
}

/** One slice key, with a 9-slice centre when `center` is given. */
export function sliceChunk(name: string, key: { x: number; y: number; w: number; h: number }, center?: { x: number; y: number; w: number; h: number }): TestChunk {
  return chunk(0x2022, (w) => {
    w.dword(1).dword(center ? 1 : 0).dword(0).string(name);
    w.dword(0).long(key.x).long(key.y).dword(key.w).dword(key.h);
    if (center) w.long(center.x).long(center.y).dword(center.w).dword(center.h);
  });
}

export function userDataColorChunk(r: number, g: number, b: number, a = 255): TestChunk {
  return chunk(0x2020, (w) => w.dword(2).byte(r).byte(g).byte(b).byte(a));
}

/** A chunk of any type with the given body, for chunks the reader skips or hostile sizes. */
export function rawChunk(type: number, data: readonly number[]): TestChunk {
  return { type, data: Uint8Array.from(data) };
}
