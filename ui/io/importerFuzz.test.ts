import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { maxCanvasSide } from '../core/document/canvasSideLimit';
import { seededRandom } from '../core/document/seededRandom';
import { parseStyleFile } from '../agent-tools/parseStyleFile';
import { layerChunk, paletteChunk, deflatedCelChunk, tagsChunk, testAsepriteFile, sliceChunk } from './asepriteTestFiles';
import { crc32 } from './crc32';
import { decodePicture } from './decodePicture';
import { decodePng } from './decodePng';
import { importAseprite } from './importAseprite';
import { importPsd } from './importPsd';
import { parsePaletteFile } from './parsePaletteFile';
import { pictureSize } from './pictureSize';
import { compositeOnlyPsd, poseAnimationPsd } from './psdImportFixtures';
import { SpoiledBytes, withNumberAt } from './spoiledBytes';

/*
 * A small, fixed-seed run of what the importers were fuzzed with: files of every kind the editor
 * takes in, cut short, with bits flipped or runs overwritten, and with headers that declare huge
 * pictures. Whatever a file holds, an importer answers — a result within the canvas limit, or a
 * refusal that says why — and never throws. GIF, JPEG, WebP and BMP pictures are decoded by the
 * web view; here their header reader and the size refusal in front of it run, and a picture that
 * passes them reaches a decoder Node does not have, which is refused as undecodable.
 */

type Answer = { ok: true; width: number; height: number } | { ok: false; reason: string };

/** A picture of 37 × 21 with a few colours and translucency, written by ImageMagick in the format. */
function written(format: string, ...settings: string[]): Uint8Array {
  const picture = ['-size', '37x21', 'gradient:red-blue', '(', '+clone', '-fill', 'rgba(0,255,0,0.5)', '-draw', 'circle 10,10 14,14', ')', '-composite'];
  return new Uint8Array(execFileSync('convert', [...picture, ...settings, `${format}:-`]));
}

async function pictureAnswer(bytes: Uint8Array): Promise<Answer> {
  const decoded = await decodePicture(bytes);
  return decoded.ok ? { ok: true, width: decoded.width, height: decoded.height } : { ok: false, reason: decoded.error };
}

async function pngAnswer(bytes: Uint8Array): Promise<Answer> {
  const decoded = await decodePng(bytes);
  if (decoded.ok) expect(decoded.rgba.length).toBe(decoded.width * decoded.height * 4);
  return decoded.ok ? { ok: true, width: decoded.width, height: decoded.height } : { ok: false, reason: decoded.error };
}

function psdAnswer(mode: 'layers' | 'composite') {
  return (bytes: Uint8Array): Answer => {
    const result = importPsd(bytes, { mode, quantize: { colors: 255 } });
    if (result.ok) return { ok: true, width: result.doc.width, height: result.doc.height };
    return { ok: false, reason: 'detail' in result ? `${result.error}: ${result.detail}` : result.error };
  };
}

async function asepriteAnswer(bytes: Uint8Array): Promise<Answer> {
  const result = await importAseprite(bytes, { quantize: { colors: 255 } });
  if (result.ok) return { ok: true, width: result.doc.width, height: result.doc.height };
  return { ok: false, reason: 'detail' in result ? `${result.error}: ${String(result.detail)}` : result.error };
}

const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

function paletteAnswer(fileName: string) {
  return (bytes: Uint8Array): Answer => {
    const result = parsePaletteFile(fileName, text(bytes));
    if (result.ok) expect(result.names.length).toBe(result.colors.length);
    return result.ok ? { ok: true, width: result.colors.length, height: 1 } : { ok: false, reason: result.error };
  };
}

function styleAnswer(bytes: Uint8Array): Answer {
  const parsed = parseStyleFile(text(bytes));
  expect(Array.isArray(parsed.canon) && Array.isArray(parsed.templates)).toBe(true);
  return { ok: true, width: 1, height: 1 };
}

/** The same bytes with every whole chunk's checksum made right again, so damage reaches past the checksums. */
function resealedPng(bytes: Uint8Array): Uint8Array {
  const copy = bytes.slice();
  const view = new DataView(copy.buffer);
  for (let at = 8; at + 12 <= copy.length; ) {
    const length = view.getUint32(at);
    if (length > copy.length - at - 12) break;
    view.setUint32(at + 8 + length, crc32(copy.subarray(at + 4, at + 8 + length)) >>> 0);
    at += 12 + length;
  }
  return copy;
}

function asepriteSample(): Uint8Array {
  const colors = [[0, 0, 0, 0], [200, 30, 30, 255], [30, 200, 30, 255], [30, 30, 200, 128]] as const;
  return testAsepriteFile({ width: 6, height: 4, depth: 8 }, [
    {
      chunks: [
        paletteChunk(colors),
        layerChunk({ name: 'ink' }),
        layerChunk({ name: 'paper' }),
        deflatedCelChunk({ layer: 0, x: 1, y: 1, width: 3, height: 2, pixels: [1, 2, 3, 3, 2, 1] }),
        tagsChunk([{ from: 0, to: 1, name: 'walk' }]),
        sliceChunk('hit', { x: 0, y: 0, w: 2, h: 2 }),
      ],
    },
    { durationMs: 80, chunks: [deflatedCelChunk({ layer: 1, width: 6, height: 4, pixels: Array.from({ length: 24 }, (_, n) => n % 4) })] },
  ]);
}

const gplSample = 'GIMP Palette\nName: Dusk\nColumns: 4\n# a comment\n  0   0   0 Black\n255 128  64 Orange\n 12  34  56\n';
const hexSample = 'ff0000\n00ff00\r\n0000ff\n\n123456\n';
const styleSample = '---\npalette: [a, \'b,c\']\noutline:\n  hair: 1\n  body: 2\ncanon: hero.ulo\n# note\n---\nUse two tones per material.\n';

interface Importer {
  name: string;
  seed: number;
  sample: () => Uint8Array;
  answer: (bytes: Uint8Array) => Answer | Promise<Answer>;
  /** Copies whose headers declare a picture far past the limit, each to be refused. */
  huge?: (sample: Uint8Array) => Uint8Array[];
  /** A last step on each spoiled copy, such as fixing checksums so the damage reaches further in. */
  reseal?: (bytes: Uint8Array) => Uint8Array;
  /** False for pictures that only the web view decodes: under Node even the undamaged sample is refused. */
  readsUnderNode?: false;
}

/** Where a JPEG's frame header keeps its height; -1 when it has none. */
function jpegFrameAt(bytes: Uint8Array): number {
  for (let at = 2; at + 9 < bytes.length; ) {
    if (bytes[at] !== 0xff) return -1;
    const marker = bytes[at + 1];
    if (marker >= 0xc0 && marker <= 0xc3) return at + 5;
    at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
  }
  return -1;
}

const big = 60_000;
const importers: Importer[] = [
  {
    name: 'PNG',
    seed: 11,
    sample: () => written('png'),
    answer: pngAnswer,
    huge: (png) => [resealedPng(withNumberAt(png, 16, 4, big, false)), resealedPng(withNumberAt(png, 20, 4, 0x7fffffff, false))],
  },
  { name: 'PNG, checksums made right', seed: 12, sample: () => written('png'), answer: pngAnswer, reseal: resealedPng },
  { name: 'interlaced PNG of a palette', seed: 13, sample: () => written('png8', '-interlace', 'PNG'), answer: pngAnswer, reseal: resealedPng },
  {
    name: 'GIF',
    readsUnderNode: false,
    seed: 14,
    sample: () => written('gif'),
    answer: pictureAnswer,
    huge: (gif) => [withNumberAt(gif, 6, 2, big, true), withNumberAt(gif, 8, 2, big, true)],
  },
  {
    name: 'JPEG',
    readsUnderNode: false,
    seed: 15,
    sample: () => written('jpeg'),
    answer: pictureAnswer,
    huge: (jpeg) => [withNumberAt(jpeg, jpegFrameAt(jpeg), 2, big, false), withNumberAt(jpeg, jpegFrameAt(jpeg) + 2, 2, big, false)],
  },
  { name: 'WebP', readsUnderNode: false, seed: 16, sample: () => written('webp'), answer: pictureAnswer },
  { name: 'lossless WebP', readsUnderNode: false, seed: 17, sample: () => written('webp', '-define', 'webp:lossless=true'), answer: pictureAnswer },
  {
    name: 'BMP',
    readsUnderNode: false,
    seed: 18,
    sample: () => written('bmp'),
    answer: pictureAnswer,
    huge: (bmp) => [withNumberAt(bmp, 18, 4, big, true), withNumberAt(bmp, 22, 4, 0x7fffffff, true)],
  },
  {
    name: 'PSD of layers and frames',
    seed: 19,
    sample: poseAnimationPsd,
    answer: psdAnswer('layers'),
    huge: (psd) => [withNumberAt(psd, 14, 4, big, false), withNumberAt(psd, 18, 4, 300_000, false)],
  },
  { name: 'PSD taken as its composite', seed: 20, sample: compositeOnlyPsd, answer: psdAnswer('composite') },
  {
    name: '.aseprite',
    seed: 21,
    sample: asepriteSample,
    answer: asepriteAnswer,
    huge: (ase) => [withNumberAt(ase, 8, 2, 65_535, true), withNumberAt(withNumberAt(ase, 8, 2, 65_535, true), 10, 2, 65_535, true)],
  },
  { name: '.gpl palette', seed: 22, sample: () => new TextEncoder().encode(gplSample), answer: paletteAnswer('dusk.gpl') },
  { name: '.hex palette', seed: 23, sample: () => new TextEncoder().encode(hexSample), answer: paletteAnswer('dusk.hex') },
  { name: 'style file', seed: 24, sample: () => new TextEncoder().encode(styleSample), answer: styleAnswer },
];

/** Answers the bytes, failing with what was done to them when the importer throws or answers past the limit. */
async function checkedAnswer(importer: Importer, bytes: Uint8Array, what: string): Promise<Answer> {
  let answer: Answer;
  try {
    answer = await importer.answer(bytes);
  } catch (error) {
    throw new Error(`${importer.name} threw on a copy with ${what}: ${String(error)}`, { cause: error });
  }
  if (answer.ok) {
    expect(Math.max(answer.width, answer.height), `${importer.name}, ${what}`).toBeLessThanOrEqual(maxCanvasSide);
  } else {
    expect(answer.reason, `${importer.name}, ${what}`).toMatch(/\S/);
  }
  return answer;
}

// Seeded fuzz runs: the limit only stops a hang, so a busy machine never fails them.
describe('importers under damaged files', { timeout: 120_000 }, () => {
  it.each(importers)('$name: answers every damaged copy with a picture or a reason', async (importer) => {
    const sample = importer.sample();
    const first = await checkedAnswer(importer, sample, 'nothing spoiled');
    expect(first.ok, `${importer.name} reads its undamaged sample`).toBe(importer.readsUnderNode ?? true);
    const copies = new SpoiledBytes(sample, seededRandom(importer.seed));
    for (let round = 0; round < 300; round++) {
      const { bytes, what } = copies.next();
      await checkedAnswer(importer, importer.reseal ? importer.reseal(bytes) : bytes, what);
    }
  });

  it.each(importers.filter((importer) => importer.huge))('$name: a header that declares a huge picture is refused with its size', async (importer) => {
    for (const [index, bytes] of importer.huge!(importer.sample()).entries()) {
      const answer = await checkedAnswer(importer, bytes, `huge header ${index}`);
      expect(answer, `${importer.name}, huge header ${index}`).toMatchObject({ ok: false });
      if (!answer.ok) expect(answer.reason).toMatch(/too large|at most|more than|MiB|invalid size/i);
    }
  });

  it('reads the declared sizes of the pictures the web view decodes', () => {
    expect(pictureSize(withNumberAt(written('gif'), 6, 2, big, true))).toMatchObject({ format: 'gif', width: big });
  });
});
