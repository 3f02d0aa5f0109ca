import { describe, expect, it } from 'vitest';
import type { DeformerParams } from '../document/deformer';
import { deformPixels } from './deformPixels';
import { picture, rowsOf } from './pictureFixtures';

const pin = (dx: number, dy: number): DeformerParams => ({
  kind: 'puppet',
  pins: [{ src: { x: 0, y: 0 }, dst: { x: dx, y: dy } }],
});

describe('deformPixels', () => {
  const { pixels, width, height } = picture(['12..', '34..', '..56']);

  it('warps the whole buffer without a mask', () => {
    expect(rowsOf(deformPixels(pixels, width, height, pin(1, 0)), width)).toEqual(['.12.', '.34.', '...5']);
  });

  it('moves only the masked pixels over the untouched rest', () => {
    const mask = Uint8Array.from([1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
    expect(rowsOf(deformPixels(pixels, width, height, pin(1, 1), mask), width)).toEqual(['....', '312.', '..56']);
  });

  it('lets the rest show where the warped selection is empty', () => {
    const mask = Uint8Array.from([1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
    expect(rowsOf(deformPixels(pixels, width, height, pin(1, 0), mask), width)).toEqual(['.1..', '34..', '..56']);
  });

  it('changes nothing for an empty mask', () => {
    const out = deformPixels(pixels, width, height, pin(1, 0), new Uint8Array(12));
    expect(out).toEqual(pixels);
    expect(out).not.toBe(pixels);
  });
});
