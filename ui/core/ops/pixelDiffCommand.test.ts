import { describe, expect, it } from 'vitest';
import { getCel } from '../document/cel';
import { fixtureDocument } from '../document/documentFixtures';
import { pixelDiffCommand } from './pixelDiffCommand';

describe('pixelDiffCommand', () => {
  it('gives nothing for equal buffers', () => {
    expect(pixelDiffCommand('ink', 'f1', Uint8Array.of(1, 2), Uint8Array.of(1, 2))).toBeUndefined();
  });

  it('writes only the differing pixels and takes them back', () => {
    const document = fixtureDocument();
    const before = Uint8Array.of(0, 0, 0, 0);
    const diff = pixelDiffCommand('ink', 'f1', before, Uint8Array.of(0, 3, 0, 1));
    expect(diff?.count).toBe(2);
    diff?.command.do(document);
    const pixels = getCel(document, 'ink', 'f1')?.pixels;
    expect(pixels).toEqual(Uint8Array.of(0, 3, 0, 1));
    pixels?.fill(9, 0, 1);
    diff?.command.undo(document);
    expect(pixels).toEqual(Uint8Array.of(9, 0, 0, 0));
  });
});
