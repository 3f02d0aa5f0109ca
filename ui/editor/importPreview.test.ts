import { resolveObjectURL } from 'node:buffer';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { decodePng } from '../io/decodePng';
import { importPreviewSize, importPreviewUrl } from './importPreview';

/** A w × h picture whose pixel (x, y) has red x, green y, blue 7 and alpha 200. */
function gradient(width: number, height: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) rgba.set([x & 255, y & 255, 7, 200], (y * width + x) * 4);
  return rgba;
}

/** The picture an object URL holds, decoded. */
async function previewAt(url: string) {
  const blob = resolveObjectURL(url);
  if (!blob) throw new Error(`${url} holds nothing`);
  const decoded = await decodePng(new Uint8Array(await blob.arrayBuffer()));
  if (!decoded.ok) throw new Error(decoded.error);
  URL.revokeObjectURL(url);
  return decoded;
}

afterEach(() => vi.unstubAllGlobals());

describe('the import dialog’s preview', () => {
  it.each([
    ['a small picture as it is', 40, 30, { width: 40, height: 30 }],
    ['a wide picture to the box’s width', 2560, 640, { width: 160, height: 40 }],
    ['a tall picture to the box’s height', 300, 1200, { width: 30, height: 120 }],
    ['a square picture to the shorter side of the box', 2560, 2560, { width: 120, height: 120 }],
    ['a picture just inside the box as it is', 160, 120, { width: 160, height: 120 }],
  ])('shows %s', (_case, width, height, shown) => {
    expect(importPreviewSize(width, height)).toEqual(shown);
  });

  it('keeps a picture that fits the box with its exact colours', async () => {
    const rgba = gradient(5, 3);
    expect(await previewAt(importPreviewUrl(rgba, 5, 3))).toEqual({ ok: true, width: 5, height: 3, rgba });
  });

  it.each([
    [1, 160, 120],
    [2, 320, 240],
  ])('reduces a large picture to the size shown at a device ratio of %i, taking the pixel under each centre', async (ratio, width, height) => {
    vi.stubGlobal('devicePixelRatio', ratio);
    const preview = await previewAt(importPreviewUrl(gradient(1200, 900), 1200, 900));
    expect([preview.ok && preview.width, preview.ok && preview.height]).toEqual([width, height]);
    if (!preview.ok) return;
    for (const [x, y] of [[0, 0], [width - 1, 0], [7, height - 1], [width - 1, height - 1]]) {
      const [sx, sy] = [Math.floor(((x + 0.5) * 1200) / width), Math.floor(((y + 0.5) * 900) / height)];
      expect(Array.from(preview.rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 4))).toEqual([sx & 255, sy & 255, 7, 200]);
    }
  });
});
