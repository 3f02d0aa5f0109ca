import type { Color } from '../core/document/color';
import { isCanvasSide, maxCanvasSide } from '../core/document/canvasSideLimit';
import {
  celType,
  chunkHeaderBytes,
  chunkType,
  colorProfileType,
  fileMagic,
  frameHeaderBytes,
  frameMagic,
  headerBytes,
  layerOpacityValidFlag,
  layerType,
  sliceFlag,
  userDataFlag,
} from './asepriteFormat';
import type { PixelBudget } from './importPixelBudget';
import type { ImportReportItem, SkippedDataKind } from './importReport';
import { LittleEndianReader } from './littleEndianReader';
import { zlibInflateExact } from './zlibStreams';

export type AseColorDepth = 8 | 16 | 32;

export interface AseLayer {
  type: number;
  flags: number;
  childLevel: number;
  blendMode: number;
  /** 0..1. */
  opacity: number;
  name: string;
  userColor: [number, number, number] | null;
}

export interface AseCel {
  layerIndex: number;
  x: number;
  y: number;
  width: number;
  height: number;
  opacity: number;
  /** The frame whose cel of the same layer this one shows; null for a cel with pixels of its own. */
  link: number | null;
  /** width × height pixels of depth / 8 bytes each, row-major; empty for a linked cel. */
  pixels: Uint8Array;
}

export interface AseFrame {
  durationMs: number;
  cels: AseCel[];
}

export interface AseTag {
  from: number;
  to: number;
  direction: number;
  repeat: number;
  rgb: [number, number, number];
  name: string;
}

export interface AseSlice {
  name: string;
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface ParsedAseprite {
  width: number;
  height: number;
  depth: AseColorDepth;
  transparentIndex: number;
  layerOpacityValid: boolean;
  layers: AseLayer[];
  frames: AseFrame[];
  /** Packed RGBA colours by palette index. */
  palette: Color[];
  tags: AseTag[];
  slices: AseSlice[];
  report: ImportReportItem[];
}

/** More palette entries than any file of this format can address is taken as a damaged size. */
const maxPaletteSize = 65_536;
const oldPaletteSize = 256;

/** A colour as the document stores it: fully transparent colours are all 0. */
function packColor(r: number, g: number, b: number, a: number): Color {
  return a === 0 ? 0 : ((r << 24) | (g << 16) | (b << 8) | a) >>> 0;
}

/** What the reader has gathered so far, and the report with each skipped kind named once. */
class FileContents {
  readonly layers: AseLayer[] = [];
  readonly frames: AseFrame[] = [];
  readonly tags: AseTag[] = [];
  readonly slices: AseSlice[] = [];
  readonly report: ImportReportItem[] = [];
  palette: Color[] = [];
  paletteFromNewChunk = false;
  private readonly skipped = new Set<SkippedDataKind>();

  skip(what: SkippedDataKind): void {
    if (this.skipped.has(what)) return;
    this.skipped.add(what);
    this.report.push({ kind: 'skippedData', what });
  }
}

interface Header {
  frameCount: number;
  width: number;
  height: number;
  depth: AseColorDepth;
  flags: number;
  transparentIndex: number;
}

function readHeader(reader: LittleEndianReader): Header {
  reader.dword();
  if (reader.word() !== fileMagic) throw new Error('not an Aseprite file (bad magic)');
  const frameCount = reader.word();
  const width = reader.word();
  const height = reader.word();
  const depth = reader.word();
  if (depth !== 8 && depth !== 16 && depth !== 32) throw new Error(`bad color depth ${depth}`);
  if (width === 0 || height === 0) throw new Error('empty canvas');
  if (!isCanvasSide(width) || !isCanvasSide(height)) {
    throw new Error(`${width} × ${height} pixels (at most ${maxCanvasSide} per side)`);
  }
  const flags = reader.dword();
  reader.skip(10);
  const transparentIndex = reader.byte();
  reader.skip(3 + 2 + 2 + 8 + 84);
  return { frameCount, width, height, depth, flags, transparentIndex };
}

function readLayer(reader: LittleEndianReader, contents: FileContents): void {
  const flags = reader.word();
  const type = reader.word();
  const childLevel = reader.word();
  reader.skip(4);
  const blendMode = reader.word();
  const opacity = reader.byte() / 255;
  reader.skip(3);
  const name = reader.string();
  if (type === layerType.tilemap) contents.skip('tilemap');
  contents.layers.push({ type, flags, childLevel, blendMode, opacity, name, userColor: null });
}

async function readCel(reader: LittleEndianReader, end: number, header: Header, contents: FileContents, budget: PixelBudget) {
  const layerIndex = reader.word();
  const x = reader.short();
  const y = reader.short();
  const opacity = reader.byte();
  const type = reader.word();
  reader.skip(7);
  const frame = contents.frames[contents.frames.length - 1];
  if (type === celType.linked) {
    frame.cels.push({ layerIndex, x, y, width: 0, height: 0, opacity, link: reader.word(), pixels: new Uint8Array(0) });
    return;
  }
  if (type !== celType.raw && type !== celType.compressedImage) {
    contents.skip('tilemap');
    return;
  }
  const width = reader.word();
  const height = reader.word();
  const pixelBytes = width * height * (header.depth / 8);
  budget.charge(pixelBytes);
  const data = reader.slice(end - reader.position);
  let pixels: Uint8Array;
  if (type === celType.raw) {
    if (data.length < pixelBytes) throw new Error(`cel of ${width} × ${height} pixels holds only ${data.length} bytes`);
    pixels = data.slice(0, pixelBytes);
  } else {
    pixels = await zlibInflateExact(data, pixelBytes);
  }
  frame.cels.push({ layerIndex, x, y, width, height, opacity, link: null, pixels });
}

function readTags(reader: LittleEndianReader, contents: FileContents): void {
  const count = reader.word();
  reader.skip(8);
  for (let k = 0; k < count; k++) {
    const from = reader.word();
    const to = reader.word();
    const direction = reader.byte();
    const repeat = reader.word();
    reader.skip(6);
    const rgb: [number, number, number] = [reader.byte(), reader.byte(), reader.byte()];
    reader.skip(1);
    const name = reader.string();
    if (repeat > 0) contents.skip('tagRepeat');
    contents.tags.push({ from, to, direction, repeat, rgb, name });
  }
}

function readPalette(reader: LittleEndianReader, contents: FileContents): void {
  const size = reader.dword();
  const first = reader.dword();
  const last = reader.dword();
  reader.skip(8);
  if (size > maxPaletteSize) throw new Error(`palette of ${size} colors (at most ${maxPaletteSize})`);
  // Colours of an old palette chunk give way entirely to the first new one.
  if (!contents.paletteFromNewChunk) contents.palette = [];
  while (contents.palette.length < size) contents.palette.push(0);
  for (let index = first; index <= last; index++) {
    const flags = reader.word();
    const color = packColor(reader.byte(), reader.byte(), reader.byte(), reader.byte());
    if (flags & 1) reader.string();
    if (index < size) contents.palette[index] = color;
  }
  contents.paletteFromNewChunk = true;
}

function readOldPalette(reader: LittleEndianReader, contents: FileContents): void {
  const colors: Color[] = [];
  const packets = reader.word();
  let index = 0;
  for (let p = 0; p < packets; p++) {
    index += reader.byte();
    const count = reader.byte() || oldPaletteSize;
    for (let k = 0; k < count; k++, index++) {
      const color = packColor(reader.byte(), reader.byte(), reader.byte(), 255);
      if (index >= oldPaletteSize) continue;
      while (colors.length < index) colors.push(0);
      colors[index] = color;
    }
  }
  if (!contents.paletteFromNewChunk) contents.palette = colors;
}

function readSlice(reader: LittleEndianReader, contents: FileContents): void {
  const keyCount = reader.dword();
  const flags = reader.dword();
  reader.skip(4);
  const name = reader.string();
  if (keyCount !== 1 || (flags & (sliceFlag.nineSlice | sliceFlag.pivot)) !== 0) {
    contents.report.push({ kind: 'sliceKeysDropped', name });
  }
  if (keyCount === 0) return;
  reader.dword();
  const x = reader.long();
  const y = reader.long();
  const w = reader.dword();
  const h = reader.dword();
  contents.slices.push({ name, x, y, w, h });
}

function readUserData(reader: LittleEndianReader, contents: FileContents, layerBefore: AseLayer | null): void {
  const flags = reader.dword();
  if (flags & userDataFlag.text) reader.string();
  if (flags & ~userDataFlag.color) contents.skip('userData');
  if (!(flags & userDataFlag.color)) return;
  const [r, g, b, a] = [reader.byte(), reader.byte(), reader.byte(), reader.byte()];
  if (a === 0) return;
  if (layerBefore) layerBefore.userColor = [r, g, b];
  else contents.skip('userData');
}

async function readChunks(
  reader: LittleEndianReader,
  frameEnd: number,
  chunkCount: number,
  header: Header,
  contents: FileContents,
  budget: PixelBudget,
): Promise<void> {
  let layerBefore: AseLayer | null = null;
  for (let k = 0; k < chunkCount; k++) {
    const start = reader.position;
    // A frame that claims more chunks than it holds ends with its bytes.
    if (start + chunkHeaderBytes > frameEnd) break;
    const size = reader.dword();
    const type = reader.word();
    const end = start + size;
    if (size < chunkHeaderBytes || end > frameEnd) throw new Error(`bad chunk size ${size} at byte ${start}`);
    const chunk = new LittleEndianReader(reader.bytes.subarray(0, end), reader.position);
    let layerNow: AseLayer | null = null;
    switch (type) {
      case chunkType.layer:
        readLayer(chunk, contents);
        layerNow = contents.layers[contents.layers.length - 1];
        break;
      case chunkType.cel:
        await readCel(chunk, end, header, contents, budget);
        break;
      case chunkType.colorProfile:
        if (chunk.word() === colorProfileType.icc) contents.skip('iccProfile');
        break;
      case chunkType.tags:
        readTags(chunk, contents);
        break;
      case chunkType.palette:
        readPalette(chunk, contents);
        break;
      case chunkType.oldPalette:
        readOldPalette(chunk, contents);
        break;
      case chunkType.slice:
        readSlice(chunk, contents);
        break;
      case chunkType.userData:
        readUserData(chunk, contents, layerBefore);
        break;
      case chunkType.tileset:
        contents.skip('tilemap');
        break;
      case chunkType.externalFiles:
        contents.skip('externalFile');
        break;
      default:
        break;
    }
    layerBefore = layerNow;
    reader.seek(end);
  }
}

/**
 * The contents of an .aseprite / .ase file, chunk by chunk. Every size the file states is checked
 * against the bytes that are there, and pixel memory is charged to the budget before it is taken,
 * so a damaged or hostile file fails with a message rather than running away.
 */
export async function readAsepriteFile(bytes: Uint8Array, budget: PixelBudget): Promise<ParsedAseprite> {
  const reader = new LittleEndianReader(bytes);
  const header = readHeader(reader);
  const contents = new FileContents();
  reader.seek(headerBytes);
  for (let index = 0; index < header.frameCount; index++) {
    const start = reader.position;
    const size = reader.dword();
    if (reader.word() !== frameMagic) throw new Error(`bad frame magic (frame ${index})`);
    const end = start + size;
    if (size < frameHeaderBytes || end > bytes.length) throw new Error(`bad frame size ${size} (frame ${index})`);
    const oldChunkCount = reader.word();
    const durationMs = reader.word();
    reader.skip(2);
    const chunkCount = reader.dword() || oldChunkCount;
    contents.frames.push({ durationMs, cels: [] });
    await readChunks(reader, end, chunkCount, header, contents, budget);
    reader.seek(end);
  }
  return {
    width: header.width,
    height: header.height,
    depth: header.depth,
    transparentIndex: header.transparentIndex,
    layerOpacityValid: (header.flags & layerOpacityValidFlag) !== 0,
    layers: contents.layers,
    frames: contents.frames,
    palette: contents.palette,
    tags: contents.tags,
    slices: contents.slices,
    report: contents.report,
  };
}
