import { describe, expect, it } from 'vitest';
import { celKey } from './cel';
import type { Cel } from './document';
import { documentFileByteChunks } from './documentFileBytes';
import { everyRecordDocument } from './documentFileFixtures';
import { cel, fixtureDocument, frame, layer } from './documentFixtures';
import { toDocumentFile } from './toDocumentFile';

function joinedText(pieces: Iterable<Uint8Array>): string {
  const decoder = new TextDecoder();
  return [...pieces].map((piece) => decoder.decode(piece, { stream: true })).join('') + decoder.decode();
}

describe('documentFileByteChunks', () => {
  it('gives the bytes of the text form, with the extra keys after all others', () => {
    const document = everyRecordDocument();
    expect(joinedText(documentFileByteChunks(document))).toBe(JSON.stringify(toDocumentFile(document), null, 2));
    const view = { x: 1, y: 2, zoom: 1.5, pinned: false, rot: 0, flipH: false, flipV: false, tabOnly: true };
    const floats = [{ kind: 'terrain', ...view, terrain: 0 }];
    expect(joinedText(documentFileByteChunks(document, { floats }))).toBe(
      JSON.stringify({ ...toDocumentFile(document), floats }, null, 2),
    );
  });

  it('writes the images in pieces of at most a megabyte, so no text of the whole file is ever built', () => {
    // A file past the longest JavaScript string (4096², 32 distinct cels) would be written the same way, piece by piece.
    const side = 1024;
    const frames = [frame('f1'), frame('f2'), frame('f3')];
    const cels = new Map<string, Cel>(
      frames.map((f, i) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(side * side).fill(i + 1))]),
    );
    const document = fixtureDocument({ width: side, height: side, layers: [layer('l')], frames, cels });
    const pieces = [...documentFileByteChunks(document)];
    expect(pieces.length).toBeGreaterThan(3);
    expect(Math.max(...pieces.map((piece) => piece.length))).toBeLessThanOrEqual(1 << 20);
    expect(joinedText(pieces)).toBe(JSON.stringify(toDocumentFile(document), null, 2));
  });
});
