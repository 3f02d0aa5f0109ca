import { describe, expect, it } from 'vitest';
import { flattenFrameView } from './blendFrame';
import { randomCompositeDocument } from './randomCompositeDocument';
import { pickPixels, sampledFrameView, samplePositions } from './sampledFrame';

describe('samplePositions', () => {
  it.each([
    ['a 4 × 2 canvas halved', 4, 2, 2, 1, [0, 2]],
    ['a 5 × 3 canvas to 2 × 2', 5, 3, 2, 2, [0, 2, 5, 7]],
    ['the whole canvas', 3, 2, 3, 2, [0, 1, 2, 3, 4, 5]],
  ])('%s reads the nearest pixels', (_case, canvasWidth, canvasHeight, width, height, expected) => {
    expect([...samplePositions(canvasWidth, canvasHeight, width, height)]).toEqual(expected);
  });
});

describe('sampledFrameView', () => {
  // Random documents hold outlines, clip masks, placed parts, translucent colours, layer opacity,
  // hidden layers, short and malformed cels: every pixel must come out as the full frame has it.
  it.each(Array.from({ length: 60 }, (_, seed) => seed))('is the shown frame read at its nearest pixels (document %i)', (seed) => {
    const document = randomCompositeDocument(seed, { width: 37, height: 23 });
    for (const frame of document.frames) {
      const full = flattenFrameView(document, frame.id);
      for (const [width, height] of [
        [9, 5],
        [37, 23],
        [1, 1],
      ]) {
        const sampled = sampledFrameView(document, frame.id, width, height);
        expect({ width: sampled.width, height: sampled.height }).toEqual({ width, height });
        expect(sampled.rgba).toEqual(pickPixels(full, samplePositions(37, 23, width, height)));
      }
    }
  });
});
