import { describe, expect, it } from 'vitest';
import { resolveSelectionMask } from './resolveSelectionMask';

const liveMask = { op: 'fill', layerId: 'L', x: 0, y: 0, color: '#fff', mask: { selection: true } };

describe('resolveSelectionMask', () => {
  it('replaces the live selection by its points', () => {
    expect(resolveSelectionMask(liveMask, [{ x: 1, y: 2 }])).toEqual({ ...liveMask, mask: { points: [{ x: 1, y: 2 }] } });
  });

  it.each([null, []])('refuses when the user has no selection (%j)', (points) => {
    expect(resolveSelectionMask(liveMask, points)).toBe('mask:{selection:true} but the user has no active selection in the GUI');
  });

  it('passes other masks unchanged', () => {
    const explicit = { ...liveMask, mask: { selection: false, points: [] } };
    expect(resolveSelectionMask(explicit, null)).toBe(explicit);
  });
});
