import { afterEach, describe, expect, it, vi } from 'vitest';
import { encodePng } from '../io/encodePng';
import { createFakeShell } from '../shell/fakeShell';
import { createFileIO } from './fileIO';
import { createHostFileService } from './hostFileService';
import { convertImport, type PendingImport } from './imageImport';

/** A w × h picture whose pixel (x, y) has red x, green y, full alpha. */
function gradient(width: number, height: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) rgba.set([x, y, 0, 255], (y * width + x) * 4);
  return rgba;
}

function fileIOOverFake() {
  const fake = createFakeShell();
  const fileIO = createFileIO(createHostFileService(fake), {
    exportPngPixels: () => new Uint8Array(4),
    canvasSize: () => ({ width: 1, height: 1 }),
    exportGifBytes: () => new Uint8Array(),
  });
  const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  return { fake, fileIO, errors };
}

afterEach(() => vi.restoreAllMocks());

describe('staging pictures for import', () => {
  it('decodes a dropped picture and names it after the file, whichever slash the path uses', async () => {
    const { fileIO } = fileIOOverFake();
    const outcome = await fileIO.beginImageImport(encodePng(gradient(3, 2), 3, 2), 'C:\\art\\hero.walk.png');
    expect(outcome.status).toBe('done');
    const pending = outcome.status === 'done' ? outcome.value : null;
    expect(pending).toMatchObject({ originalWidth: 3, originalHeight: 2, name: 'hero.walk' });
    expect(Array.from(pending?.imageData ?? [])).toEqual(Array.from(gradient(3, 2)));
    expect(pending?.imageUrl).toMatch(/^blob:/);
  });

  it('fails, logged once, when the bytes are no picture', async () => {
    const { fileIO, errors } = fileIOOverFake();
    const outcome = await fileIO.beginImageImport(new TextEncoder().encode('not a picture'), '/a/b.png');
    expect(outcome).toMatchObject({ status: 'failed', message: expect.stringContaining('Failed to load image') });
    expect(errors).toHaveBeenCalledTimes(1);
    expect(errors.mock.calls[0][0]).toBe('Failed to import image:');
  });

  it('asks for a picture with the image filter; a closed dialog stages nothing', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('plugin:dialog|open', { result: null });
    expect(await fileIO.importImage()).toEqual({ status: 'cancelled' });
    expect(fake.calls[0].args.filters).toEqual([{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'gif', 'webp'] }]);
  });
});

describe('pasting a picture', () => {
  it('pastes nothing when a non-picture file is copied, without reading the clipboard picture', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('clipboard_file_status', { result: { kind: 'nonImage' } });
    expect(await fileIO.pasteImage()).toEqual({ status: 'done', value: null });
    expect(fake.calls.map((call) => call.cmd)).toEqual(['clipboard_file_status']);
  });

  it('reads a copied picture file through the granted path and names it after the file', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('clipboard_file_status', { result: { kind: 'image', path: '/home/u/tree.gif.png' } });
    fake.reply('plugin:fs|read_file', { result: encodePng(gradient(2, 2), 2, 2) });
    const outcome = await fileIO.pasteImage();
    expect(outcome).toMatchObject({ status: 'done', value: { name: 'tree.gif', originalWidth: 2, originalHeight: 2 } });
    expect(fake.calls[1]).toEqual({ cmd: 'plugin:fs|read_file', args: { path: '/home/u/tree.gif.png' } });
  });

  it('takes the clipboard picture as "Clipboard" and always closes its handle', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('clipboard_file_status', { result: { kind: 'none' } });
    fake.reply('plugin:clipboard|read_image', { result: 7 });
    fake.reply('plugin:image|size', { result: { width: 2, height: 1 } });
    fake.reply('plugin:image|rgba', { result: new Uint8Array([1, 2, 3, 255, 4, 5, 6, 255]) });
    fake.reply('plugin:resources|close', { result: null });
    const outcome = await fileIO.pasteImage();
    expect(outcome).toMatchObject({ status: 'done', value: { name: 'Clipboard', originalWidth: 2, originalHeight: 1 } });
    expect(fake.calls.at(-1)).toEqual({ cmd: 'plugin:resources|close', args: { rid: 7 } });

    // Bytes that do not match the size are refused, and the handle is still closed.
    fake.reply('plugin:image|rgba', { result: new Uint8Array(3) });
    expect(await fileIO.pasteImage()).toMatchObject({ status: 'failed' });
    expect(fake.calls.at(-1)?.cmd).toBe('plugin:resources|close');
  });

  it('pastes nothing from an empty clipboard; a failing question about it counts as no picture', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('clipboard_file_status', { result: { kind: 'none' } });
    fake.reply('plugin:clipboard|read_image', { result: null });
    expect(await fileIO.pasteImage()).toEqual({ status: 'done', value: null });
    expect(await fileIO.clipboardHasImage()).toBe(false);
    fake.reply('clipboard_has_image', { result: true });
    expect(await fileIO.clipboardHasImage()).toBe(true);
  });
});

describe('convertImport', () => {
  const pending = (width: number, height: number): PendingImport => ({
    imageUrl: 'blob:x',
    originalWidth: width,
    originalHeight: height,
    imageData: gradient(width, height),
    name: 'pic',
  });

  it('halves a 16 × 16 picture by taking every other pixel, with colour rows beside the RGBA', () => {
    const converted = convertImport(pending(16, 16), 8, 8);
    expect([converted.width, converted.height, converted.name]).toEqual([8, 8, 'pic']);
    const redOfRow0 = Array.from({ length: 8 }, (_, x) => converted.rgba[x * 4]);
    expect(redOfRow0).toEqual([1, 3, 5, 7, 9, 11, 13, 15]);
    expect(converted.pixels[2][3]).toBe('#070500');
  });

  it('keeps clear pixels clear and holds a typed size to what a canvas can be', () => {
    const clear = { ...pending(2, 1), imageData: new Uint8Array([9, 9, 9, 0, 1, 2, 3, 255]) };
    expect(convertImport(clear, 2, 1).pixels).toEqual([['transparent', '#010203']]);
    expect(convertImport(pending(2, 2), 0, Number.NaN)).toMatchObject({ width: 1, height: 1 });
    expect(convertImport(pending(2, 2), 99_999, 2)).toMatchObject({ width: 4096 });
  });
});
