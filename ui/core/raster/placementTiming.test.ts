import { describe, expect, it } from 'vitest';
import type { Placement } from '../document/clip';
import { fixtureDocument, frame, part, placing } from '../document/documentFixtures';
import { placementDurationMismatches, placementFrame, placementPathOffset } from './placementTiming';

const frames = Array.from({ length: 12 }, (_, i) => frame(`f${i}`));

function placement(fields: Partial<Placement>): Placement {
  return {
    clipId: 'clip-1',
    fromFrameId: 'f0',
    toFrameId: 'f11',
    phase: 0,
    repeat: 'loop',
    x: 0,
    y: 0,
    easing: 'linear',
    ...fields,
  };
}

describe('placementFrame', () => {
  it('plays a 4-frame part twice from phase 1 and then holds its last frame', () => {
    const twice = placement({ repeat: 2, phase: 1 });
    const shown = [0, 3, 7, 10].map((i) => placementFrame(twice, frames, `f${i}`, 4)?.frame);
    expect(shown).toEqual([1, 0, 0, 0]);
    expect(placementFrame(twice, frames, 'f10', 4)).toEqual({ frame: 0, i: 10, k: 11 });
  });

  it('loops from the phase, and counts a repeat or phase that is no integer as a loop from 0', () => {
    expect(placementFrame(placement({ phase: 6 }), frames, 'f0', 4)?.frame).toBe(2);
    expect(placementFrame(placement({ repeat: 1.5, phase: 0.5 }), frames, 'f9', 4)?.frame).toBe(1);
    expect(placementFrame(placement({ repeat: 0 }), frames, 'f9', 4)?.frame).toBe(1);
  });

  it('measures from the earlier end whichever end comes first', () => {
    const reversed = placement({ fromFrameId: 'f8', toFrameId: 'f3' });
    expect(placementFrame(reversed, frames, 'f5', 4)).toEqual({ frame: 2, i: 2, k: 5 });
  });

  it('gives none outside the span, for a missing frame or an empty part', () => {
    const band = placement({ fromFrameId: 'f2', toFrameId: 'f4' });
    expect(placementFrame(band, frames, 'f1', 4)).toBeNull();
    expect(placementFrame(band, frames, 'f5', 4)).toBeNull();
    expect(placementFrame(band, frames, 'gone', 4)).toBeNull();
    expect(placementFrame(placement({ toFrameId: 'gone' }), frames, 'f1', 4)).toBeNull();
    expect(placementFrame(band, frames, 'f3', 0)).toBeNull();
  });
});

describe('placementPathOffset', () => {
  const path = { points: [{ x: 5, y: 5 }, { x: 9, y: 5 }], smooth: false, closed: false };

  it('follows the path relative to its first point', () => {
    expect(placementPathOffset(placement({ path }), 0, 4)).toEqual({ dx: 0, dy: 0 });
    expect(placementPathOffset(placement({ path }), 2, 4)).toEqual({ dx: 2, dy: 0 });
    expect(placementPathOffset(placement({ path }), 4, 4)).toEqual({ dx: 4, dy: 0 });
  });

  it('stays put without a path or on a one-frame span', () => {
    expect(placementPathOffset(placement({}), 2, 4)).toEqual({ dx: 0, dy: 0 });
    expect(placementPathOffset(placement({ path }), 0, 0)).toEqual({ dx: 0, dy: 0 });
  });
});

describe('placementDurationMismatches', () => {
  const clip = part('clip-1');
  clip.frames = [
    { id: 'p0', durationMs: 100 },
    { id: 'p1', durationMs: 250 },
  ];
  const layer = placing('layer-1', 'clip-1');
  layer.placement = placement({ fromFrameId: 'f1', toFrameId: 'f3' });
  const document = fixtureDocument({ frames: frames.slice(0, 5), clips: [clip] });

  it('lists the frames of the span whose duration differs from the part frame shown', () => {
    expect(placementDurationMismatches(document, layer)).toEqual([{ frameId: 'f2', want: 250 }]);
  });

  it('is empty for a layer that places nothing or a part that is gone', () => {
    expect(placementDurationMismatches(document, { kind: undefined, placement: layer.placement })).toEqual([]);
    expect(placementDurationMismatches({ ...document, clips: [] }, layer)).toEqual([]);
  });
});
