import { describe, expect, it } from 'vitest';
import type { Ramp } from '../core/document/ramp';
import { encodeGif, gifFrames, type GifOptions } from './encodeGif';
import { encodeJobPieces, runEncodeJob } from './encodeJob';
import { framesDocument } from './exportFixtures';

const fireCycle: Ramp = { id: 'ramp-1', name: 'fire', indices: [1, 2, 3], cycle: { stepMs: 150, direction: 'forward', enabled: true } };

async function piecesOf(pieces: AsyncIterable<Uint8Array>): Promise<Uint8Array[]> {
  const all: Uint8Array[] = [];
  for await (const piece of pieces) all.push(piece);
  return all;
}

describe('GIF jobs for the encoding thread', () => {
  it.each<[string, GifOptions]>([
    ['every frame', {}],
    ['chosen frames enlarged, one delay', { frameIds: ['f3', 'f1'], scale: 3, delayMs: 40 }],
    ['colour cycles baked, a frame shown more than once', { bakeCycles: true }],
  ])('frames flattened ahead give the bytes the document gives: %s', async (_case, options) => {
    const document = framesDocument(3);
    document.ramps = [fireCycle];
    const expected = encodeGif(document, options);
    const frames = gifFrames(document, options);
    // The frames are what the document showed when they were taken, whatever it shows later.
    document.cels.get('paint:f1')!.pixels.fill(2);
    expect(encodeGif(document, options)).not.toEqual(expected);
    expect(await runEncodeJob({ kind: 'gifFrames', frames })).toEqual(expected);
  });

  it('hands a GIF over a frame at a time, the header with the first and the trailer after the last', async () => {
    const document = framesDocument(3);
    const pieces = await piecesOf(encodeJobPieces({ kind: 'gifFrames', frames: gifFrames(document) }));
    expect(pieces).toHaveLength(4);
    expect(new TextDecoder().decode(pieces[0].subarray(0, 6))).toBe('GIF89a');
    expect(Array.from(pieces[3])).toEqual([0x3b]);
    expect(pieces).toEqual(await piecesOf(encodeJobPieces({ kind: 'gif', document, options: {} })));
  });
});
