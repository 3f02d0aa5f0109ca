import { describe, expect, it } from 'vitest';
import { celKey, getCel } from './cel';
import { cel, fixtureDocument, layer } from './documentFixtures';
import { celImageSwapCommand, pixelDeltaCommand } from './pixelCommands';

describe('pixelDeltaCommand', () => {
  it('creates a missing cel on do; undo writes the before bytes and leaves the cel in place', () => {
    const document = fixtureDocument({ layers: [layer('L')] });
    const command = pixelDeltaCommand('L', 'f1', [0, 3], [0, 0], [5, 6]);
    command.do(document);
    const made = getCel(document, 'L', 'f1')!;
    expect(made.pixels).toEqual(Uint8Array.of(5, 0, 0, 6));
    command.undo(document);
    expect(getCel(document, 'L', 'f1')).toBe(made);
    expect(made.pixels).toEqual(new Uint8Array(4));
  });

  it('writes through a linked cel into the shared buffer', () => {
    const document = fixtureDocument({ layers: [layer('L')] });
    const shared = new Uint8Array(4);
    document.cels.set(celKey('L', 'f1'), cel('L', 'f1', shared, 'image-1'));
    document.cels.set(celKey('L', 'f2'), cel('L', 'f2', shared, 'image-1'));
    pixelDeltaCommand('L', 'f2', [1], [0], [7]).do(document);
    expect(getCel(document, 'L', 'f1')!.pixels[1]).toBe(7);
  });
});

describe('celImageSwapCommand', () => {
  it('gives each cel the image id and the very buffer of a side', () => {
    const document = fixtureDocument({ layers: [layer('L')] });
    const own = cel('L', 'f1', Uint8Array.of(1, 1, 1, 1), 'image-own');
    document.cels.set(celKey('L', 'f1'), own);
    const source = { imageId: 'image-src', pixels: Uint8Array.of(2, 2, 2, 2) };
    const command = celImageSwapCommand('linkCels', 'L', [
      { frameId: 'f1', before: { imageId: own.imageId, pixels: own.pixels }, after: source },
      { frameId: 'f2', before: { imageId: 'image-blank', pixels: new Uint8Array(4) }, after: source },
    ]);
    const ownPixels = own.pixels;
    command.do(document);
    expect(command.name).toBe('linkCels');
    expect(getCel(document, 'L', 'f1')).toMatchObject({ imageId: 'image-src' });
    expect(getCel(document, 'L', 'f1')!.pixels).toBe(source.pixels);
    expect(getCel(document, 'L', 'f2')!.pixels).toBe(source.pixels);
    command.undo(document);
    expect(getCel(document, 'L', 'f1')).toMatchObject({ imageId: 'image-own' });
    expect(getCel(document, 'L', 'f1')!.pixels).toBe(ownPixels);
  });
});
