import { describe, expect, it } from 'vitest';
import { encodeBase64 } from './base64Bytes';
import type { Document } from './document';
import { everyRecordDocument, minimalRecord } from './documentFileFixtures';
import { documentFileByteChunks } from './documentFileBytes';
import { readFloatingViews } from './floatingViews';
import { readDocumentFile } from './fromDocumentFile';
import { readDocumentRecordPieces } from './readDocumentPieces';
import { toDocumentFile } from './toDocumentFile';

const utf8 = new TextEncoder();

function* piecesOf(bytes: Uint8Array, size: number): Generator<Uint8Array> {
  for (let at = 0; at < bytes.length; at += size) yield bytes.subarray(at, at + size);
}

/** The saved text of what a reading gave, or its error: two readings agree when these do. */
function outcome(record: unknown): string {
  const reading = readDocumentFile(record);
  return 'document' in reading ? JSON.stringify(toDocumentFile(reading.document)) : reading.error;
}

async function readBothWays(text: string, size: number): Promise<[string, string]> {
  const bytes = utf8.encode(text);
  return [outcome(await readDocumentRecordPieces(piecesOf(bytes, size))), outcome(JSON.parse(text))];
}

function savedText(document: Document, extra: Record<string, unknown> = {}): string {
  const decoder = new TextDecoder();
  return [...documentFileByteChunks(document, extra)].map((piece) => decoder.decode(piece)).join('');
}

describe('reading a document file in pieces', () => {
  it('reads what a save wrote, images and part images and terrain cells included, as reading the whole text does', async () => {
    const text = savedText(everyRecordDocument());
    for (const size of [1, 9, 1 << 20]) {
      const [inPieces, whole] = await readBothWays(text, size);
      expect(inPieces).toBe(whole);
      expect(inPieces).toContain('"clips"');
    }
  });

  it.each([
    ['a version-3 record with cel data', { version: 3, frames: [{}], layers: [{ id: 'a', name: 'a' }], cels: [{ layer: 0, frame: 0, data: 'AQIDBAUGBwgJCgsMDQ4PEA==' }] }],
    ['an image of white-spaced base64', { layers: [{ id: 'a', name: 'a' }], images: ['AQID BAUG'], cels: [{ layer: 0, frame: 0, image: 0 }] }],
    ['an image that is not base64', { layers: [{ id: 'a', name: 'a' }], images: ['AQ*D'], cels: [{ layer: 0, frame: 0, image: 0 }] }],
    ['an image too short for the canvas', { layers: [{ id: 'a', name: 'a' }], images: ['AQID'], cels: [{ layer: 0, frame: 0, image: 0 }] }],
    ['an image list that is an object', { images: { a: 'AQID' } }],
    ['terrain cells that are not base64', { terrains: [{ tile: 4, baseX: 0, baseY: 0, baseLayerId: 'a', cols: 1, rows: 1, cells: '%%' }] }],
  ])('reads %s as reading the whole text does', async (_, fields: Record<string, unknown>) => {
    const text = JSON.stringify(fields.version === 3 ? { width: 4, height: 4, palette: [], ...fields } : minimalRecord(fields));
    const [inPieces, whole] = await readBothWays(text, 5);
    expect(inPieces).toBe(whole);
  });

  it('keeps the reference pictures of floating views as text', async () => {
    const png = encodeBase64(Uint8Array.from({ length: 300 }, (_, i) => i & 0xff));
    const floats = [{ kind: 'image', x: 1, y: 2, zoom: 1, name: 'ref', png }];
    const text = savedText(everyRecordDocument(), { floats });
    const record = await readDocumentRecordPieces(piecesOf(utf8.encode(text), 64));
    expect(readFloatingViews(record)).toEqual(readFloatingViews(JSON.parse(text)));
    expect(readFloatingViews(record)[0]).toMatchObject({ kind: 'image', png });
  });

  it("gives a record's decoded images to the first document read from it and copies to any later one, so an edit of one changes no other", async () => {
    const text = savedText(everyRecordDocument());
    const record = await readDocumentRecordPieces(piecesOf(utf8.encode(text), 9));
    const [first, second] = [readDocumentFile(record), readDocumentFile(record)];
    if (!('document' in first) || !('document' in second)) throw new Error('the record did not read');
    const firstPixels = new Set([...first.document.cels.values()].map((cel) => cel.pixels));
    expect(firstPixels.size).toBeGreaterThan(0);
    expect([...second.document.cels.values()].some((cel) => firstPixels.has(cel.pixels))).toBe(false);
    for (const pixels of firstPixels) pixels.fill(7);
    expect(JSON.stringify(toDocumentFile(second.document))).toBe(outcome(JSON.parse(text)));
  });

  it('refuses bytes that are not JSON with a SyntaxError', async () => {
    await expect(readDocumentRecordPieces([utf8.encode('{"version": 4,')])).rejects.toThrow(SyntaxError);
  });
});
