import { describe, expect, it } from 'vitest';
import type { Clip } from '../document/clip';
import { cel, fixtureDocument, frame, layer } from '../document/documentFixtures';
import { clipsFingerprint } from './clipsFingerprint';

function onePart(): Clip {
  return {
    id: 'clip-1',
    name: 'One',
    width: 2,
    height: 1,
    frames: [frame('p1')],
    layers: [layer('a', { opacity: 0.5 })],
    cels: new Map([['a:p1', cel('a', 'p1', Uint8Array.of(0, 3))]]),
  };
}

describe('clipsFingerprint', () => {
  it('is empty without parts', () => {
    expect(clipsFingerprint(fixtureDocument())).toBe('');
  });

  it('hashes the part, its frames, layers and cels in base 36', () => {
    // FNV-1a of "clip-1:2x1|p1:100:,a:1:0.5:::0::;a:p1=" and the bytes 0, 3, worked out independently.
    expect(clipsFingerprint(fixtureDocument({ clips: [onePart()] }))).toBe('1vtf68g');
  });

  it('changes with one pixel, a layer flag or a frame order, and not with the part name', () => {
    const base = clipsFingerprint(fixtureDocument({ clips: [onePart()] }));
    const changes: ((clip: Clip) => void)[] = [
      (clip) => (clip.cels.get('a:p1')!.pixels[0] = 1),
      (clip) => (clip.layers[0].clipped = true),
      (clip) => (clip.frames[0].layerOrder = ['a']),
      (clip) => (clip.layers[0].outline = { color: 1, width: 1, shape: 'square', place: 'outside' }),
    ];
    for (const change of changes) {
      const clip = onePart();
      change(clip);
      expect(clipsFingerprint(fixtureDocument({ clips: [clip] }))).not.toBe(base);
    }
    expect(clipsFingerprint(fixtureDocument({ clips: [{ ...onePart(), name: 'Other' }] }))).toBe(base);
  });
});
