import { describe, expect, it } from 'vitest';
import { celKey, getCel } from './cel';
import { documentFileByteChunks } from './documentFileBytes';
import { everyRecordDocument, layeredDocument } from './documentFileFixtures';
import { DocumentFileSnapshotChunks, documentChangedWhileWritten } from './documentFileSnapshotChunks';
import { cel, fixtureDocument, layer } from './documentFixtures';
import { fromDocumentFile } from './fromDocumentFile';
import { noteImageWrite } from './imageWrites';
import { joinedBytes } from './joinedBytes';
import { pixelDeltaCommand } from './pixelCommands';
import { readDocumentRecordPieces } from './readDocumentPieces';
import { toDocumentFile } from './toDocumentFile';

/** Compares files of megabytes at once (an element-wise comparison takes seconds). */
function expectSameBytes(bytes: Uint8Array, expected: Uint8Array): void {
  expect(bytes.length).toBe(expected.length);
  expect(Buffer.from(bytes).equals(expected)).toBe(true);
}

async function* asPieces(pieces: Iterable<Uint8Array>): AsyncGenerator<Uint8Array> {
  yield* pieces;
}

const floats = [{ kind: 'terrain', x: 1, y: 2, zoom: 1.5, pinned: false, rot: 0, flipH: false, flipV: false, tabOnly: true, terrain: 0 }];

describe('DocumentFileSnapshotChunks', () => {
  it.each([
    ['one of every record, with a part', everyRecordDocument],
    ['three layers over four frames with a linked cel', layeredDocument],
  ])('gives the same bytes as the writer that takes the document at once (%s), and the reader reads them back', async (_, made) => {
    const document = made();
    const pieces = Array.from(new DocumentFileSnapshotChunks(document, { floats }), (piece) => piece.slice());
    const bytes = joinedBytes(pieces);
    expectSameBytes(bytes, joinedBytes([...documentFileByteChunks(document, { floats })]));
    expect(Math.max(...pieces.map((piece) => piece.length))).toBeLessThanOrEqual(1 << 20);
    const record = await readDocumentRecordPieces(asPieces([bytes]));
    expect(toDocumentFile(fromDocumentFile(record)!)).toEqual(toDocumentFile(document));
    expect((record as { floats: unknown }).floats).toEqual(floats);
  });

  it('stops rather than mix two states when an image is written in place without a word first, and ends its watch', () => {
    const document = layeredDocument();
    const pieces = new DocumentFileSnapshotChunks(document);
    pieces.next();
    const last = getCel(document, 'C', 'f4')!.pixels;
    last[0] = 3;
    noteImageWrite(last);
    expect(() => [...pieces]).toThrow(documentChangedWhileWritten);
    expect(pieces.next()).toEqual({ done: true, value: undefined });
  });

  it('goes on from the image as it was when a write in place comes in the middle of its text', () => {
    // One image of 1024² is four pieces of text: the step and its undo come after the first.
    const big = 1024;
    const pixels = new Uint8Array(big * big).map((_, i) => (i % 5) + 1);
    const document = fixtureDocument({ width: big, height: big, layers: [layer('A')], cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', pixels)]]) });
    const before = joinedBytes([...documentFileByteChunks(document)]);
    const everywhere = Array.from({ length: big }, (_, k) => k * big + k);
    const step = pixelDeltaCommand('A', 'f1', everywhere, new Uint8Array(big), new Uint8Array(big));
    const taken: Uint8Array[] = [];
    for (const piece of new DocumentFileSnapshotChunks(document)) {
      taken.push(piece.slice());
      if (taken.length === 2) step.do(document);
    }
    expect(pixels[big * big - 1]).toBe(0);
    expect(taken.length).toBeGreaterThan(3);
    expectSameBytes(joinedBytes(taken), before);
  });
});
