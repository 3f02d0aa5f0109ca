import { describe, expect, it } from 'vitest';
import { ArrivingPieces } from './arrivingPieces';

const piece = (...bytes: number[]) => Uint8Array.from(bytes);

/** Everything taken, in order, and how the taking ended. */
async function takeAll(pieces: ArrivingPieces): Promise<{ taken: number[][]; failure: string | null }> {
  const taken: number[][] = [];
  try {
    for await (const one of pieces.taken()) taken.push(Array.from(one));
    return { taken, failure: null };
  } catch (error) {
    return { taken, failure: (error as Error).message };
  }
}

describe('pieces arriving from another thread', () => {
  it('gives the pieces in order, those come before and after the taker waits, then ends', async () => {
    const pieces = new ArrivingPieces();
    pieces.add(piece(1));
    const taking = takeAll(pieces);
    await Promise.resolve();
    pieces.add(piece(2, 3));
    await new Promise((resolve) => setTimeout(resolve, 0));
    pieces.add(piece(4));
    pieces.end();
    expect(await taking).toEqual({ taken: [[1], [2, 3], [4]], failure: null });
  });

  it('fails the taker after the pieces that came before the failure, and keeps the first failure', async () => {
    const pieces = new ArrivingPieces();
    const taking = takeAll(pieces);
    pieces.add(piece(7));
    pieces.fail(new Error('the encoder stopped'));
    pieces.fail(new Error('a later failure'));
    expect(await taking).toEqual({ taken: [[7]], failure: 'the encoder stopped' });
  });
});
