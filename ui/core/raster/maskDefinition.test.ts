import { describe, expect, it } from 'vitest';
import type { SavedSelection } from '../document/savedSelection';
import { resolveMaskSpec } from './maskDefinition';

/** The selected pixel indices of a resolved mask, or its message. */
function selected(mask: unknown, width: number, height: number, selections?: SavedSelection[]): number[] | string {
  const result = resolveMaskSpec(mask, width, height, selections && { selections });
  if (!result.ok) return result.error;
  return Array.from(result.mask.keys()).filter((i) => result.mask[i] !== 0);
}

const saved: SavedSelection[] = [
  { id: 'sel-1', name: 'eyes', mask: Uint8Array.from([0, 1, 1, 0, 0, 0, 0, 0]) },
  { id: 'sel-2', name: 'eyes', mask: Uint8Array.from([1, 1, 1, 1, 1, 1, 1, 1]) },
  { id: 'sel-3', name: 'small', mask: Uint8Array.from([1, 1]) },
];

const liveSelection = 'mask {selection:true} requires the GUI bridge (no active selection reached the core)';

describe('resolveMaskSpec', () => {
  it.each([
    ['run lengths over the rows', { rle: [3, 2] }, [3, 4]],
    ['zero-length runs', { rle: [0, 1, 0, 2] }, [0, 1, 2]],
    ['one unselected run over the canvas: nothing, and no error', { rle: [8] }, []],
    ['a rect clipped to the canvas', { rect: { x: -1, y: 1, w: 3, h: 5 } }, [4, 5]],
    ['a rect between pixels: every pixel it touches', { rect: { x: 0.5, y: 0, w: 1, h: 1 } }, [0, 1]],
    ['points, duplicates included', { points: [{ x: 3, y: 1 }, { x: 0, y: 0 }, { x: 3, y: 1 }] }, [0, 7]],
    ['a rect when points are given too', { rect: { x: 0, y: 0, w: 1, h: 1 }, points: [{ x: 3, y: 1 }] }, [0]],
    ['the first saved selection of that name', { saved: 'eyes' }, [1, 2]],
  ])('resolves %s on a 4×2 canvas', (_, mask, expected) => {
    expect(selected(mask, 4, 2, saved)).toEqual(expected);
  });

  it('selects columns and rows 0..4 for a rect from (−5, −5) of 10×10 on 20×20', () => {
    const result = selected({ rect: { x: -5, y: -5, w: 10, h: 10 } }, 20, 20) as number[];
    expect(result).toHaveLength(25);
    expect(result.every((i) => i % 20 <= 4 && Math.floor(i / 20) <= 4)).toBe(true);
  });

  it('gives a saved selection’s own mask, for reading', () => {
    const result = resolveMaskSpec({ saved: 'eyes' }, 4, 2, { selections: saved });
    expect(result.ok && result.mask).toBe(saved[0].mask);
  });

  it.each([
    [{ selection: true }, liveSelection],
    [{ selection: false, rect: { x: 0, y: 0, w: 1, h: 1 } }, liveSelection],
    [{ saved: 'nose' }, 'unknown saved selection: nose'],
    [{ saved: 'small' }, 'saved selection does not fit the canvas: small'],
    [{ rle: '3,2' }, 'mask rle must be an array of run lengths'],
    [{ rle: [1, -2] }, 'invalid mask run length: -2'],
    [{ rle: [1, 'x'] }, 'invalid mask run length: x'],
    [{ rle: [2, 1.5] }, 'invalid mask run length: 1.5'],
    [{ rle: [9] }, 'mask rle is longer than the canvas'],
    [{ rle: [4, 5, -1] }, 'mask rle is longer than the canvas'],
    [{ rect: { x: 0, y: 0, w: 1 } }, 'invalid mask rect'],
    [{ rect: { x: 0, y: 0, w: 1, h: Number.POSITIVE_INFINITY } }, 'invalid mask rect'],
    [{ rect: [0, 0, 1, 1] }, 'invalid mask rect'],
    [{ rect: { x: 4, y: 0, w: 3, h: 1 } }, 'mask rect does not intersect the canvas'],
    [{ rect: { x: 2, y: 0, w: -1, h: 1 } }, 'mask rect does not intersect the canvas'],
    [{ points: [] }, 'mask points must be a non-empty array'],
    [{ points: { x: 0, y: 0 } }, 'mask points must be a non-empty array'],
    [{ points: [{ x: 0, y: 0.5 }] }, 'invalid mask point'],
    [{ points: [7] }, 'invalid mask point'],
    [{ points: [{ x: 0, y: 0 }, { x: 4, y: 1 }] }, 'mask point out of bounds: (4, 1)'],
    [{ points: [{ x: -1, y: 0 }, { x: 0 }] }, 'mask point out of bounds: (-1, 0)'],
    [{}, 'invalid mask (need rect, points, or selection:true)'],
    [null, 'invalid mask (need rect, points, or selection:true)'],
    ['rect', 'invalid mask (need rect, points, or selection:true)'],
  ])('refuses %j', (mask, message) => {
    expect(selected(mask, 4, 2, saved)).toBe(message);
  });

  it('needs a document for a saved selection, and a part has none', () => {
    expect(selected({ saved: 'eyes' }, 4, 2)).toBe('mask {saved} needs a document');
    expect(selected({ saved: 'eyes' }, 4, 2, [])).toBe('unknown saved selection: eyes');
  });
});
