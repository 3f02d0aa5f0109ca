import { describe, expect, it } from 'vitest';
import { celKey, getCel } from './cel';
import { cel, fixtureDocument, layer } from './documentFixtures';
import { appliedPixelDeltaCommand, celImageSwapCommand, pixelDeltaCommand } from './pixelCommands';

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

describe('pixel steps as they are kept', () => {
  const side = 64;
  const count = side * side;
  /** A document whose cel on "L" holds the given pixels. */
  const documentWith = (pixels: Uint8Array) => {
    const document = fixtureDocument({ width: side, height: side, layers: [layer('L')] });
    document.cels.set(celKey('L', 'f1'), cel('L', 'f1', pixels));
    return document;
  };
  const every = Array.from({ length: count }, (_, i) => i);
  const art = Uint8Array.from(every, (i) => 1 + (i % 7));
  const shifted = Uint8Array.from(every, (i) => 1 + ((i + 3) % 7));

  it.each([
    ['a fill of an empty cel', new Uint8Array(count), new Uint8Array(count).fill(4), 32],
    ['a fill over a picture', art, new Uint8Array(count).fill(4), count + 32],
    ['an erase of a picture', art, new Uint8Array(count), count + 32],
    ['a move of a picture', art, shifted, count + 32],
  ])('%s keeps at most one byte a pixel besides its runs, done and undone', (_, before, after, most) => {
    const document = documentWith(before.slice());
    const step = pixelDeltaCommand('L', 'f1', every, before, after);
    step.do(document);
    expect(step.retainedBytes?.()).toBeLessThanOrEqual(most);
    expect(getCel(document, 'L', 'f1')!.pixels).toEqual(after);
    step.undo(document);
    expect(step.retainedBytes?.()).toBeLessThanOrEqual(most);
    expect(getCel(document, 'L', 'f1')!.pixels).toEqual(before);
    step.do(document);
    expect(getCel(document, 'L', 'f1')!.pixels).toEqual(after);
  });

  it('takes indices in any order, the last values of a repeated index counting', () => {
    const document = documentWith(new Uint8Array(count));
    const step = pixelDeltaCommand('L', 'f1', [9, 2, 9, 5], [0, 0, 3, 0], [1, 2, 4, 6]);
    step.do(document);
    const pixels = getCel(document, 'L', 'f1')!.pixels;
    expect([pixels[2], pixels[5], pixels[9]]).toEqual([2, 6, 4]);
    step.undo(document);
    expect([pixels[2], pixels[5], pixels[9]]).toEqual([0, 0, 3]);
  });

  it('records drawn pixels as they stand, taking the values after from the cel at its undo', () => {
    const pixels = art.slice();
    const document = documentWith(pixels);
    pixels.set(shifted.subarray(0, 100));
    const step = appliedPixelDeltaCommand('L', 'f1', every.slice(0, 100), art.subarray(0, 100), shifted.subarray(0, 100));
    expect(step.retainedBytes?.()).toBeLessThanOrEqual(100 + 32);
    step.undo(document);
    expect(pixels).toEqual(art);
    step.do(document);
    expect(pixels.subarray(0, 100)).toEqual(shifted.subarray(0, 100));
    expect(pixels.subarray(100)).toEqual(art.subarray(100));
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
