import { describe, expect, it } from 'vitest';
import { nestedPartsDocument } from '../document/documentFixtures';
import { createClipView } from './clipView';

describe('createClipView', () => {
  const document = nestedPartsDocument();
  document.tile = 'both';
  document.symmetry = { ax2: 2, by2: 2, mirrors: ['x'] };

  it('shares the part own collections and the root palette, deformers, ramps and parts', () => {
    const clip = document.clips[0];
    const view = createClipView(document, clip.id)!;
    expect([view.width, view.height]).toEqual([clip.width, clip.height]);
    expect(view.layers).toBe(clip.layers);
    expect(view.frames).toBe(clip.frames);
    expect(view.cels).toBe(clip.cels);
    expect(view.palette).toBe(document.palette);
    expect(view.deformers).toBe(document.deformers);
    expect(view.ramps).toBe(document.ramps);
    expect(view.clips).toBe(document.clips);
  });

  it('has no side records, tile mode or symmetry of its own', () => {
    const view = createClipView(document, 'clip-A')!;
    expect([view.tweens, view.tags, view.slices, view.selections, view.terrains]).toEqual([[], [], [], [], []]);
    expect(view.meta).toEqual({});
    expect(view.tile).toBeUndefined();
    expect(view.symmetry).toBeUndefined();
  });

  it('is null for an id that names no part', () => {
    expect(createClipView(document, 'clip-gone')).toBeNull();
  });
});
