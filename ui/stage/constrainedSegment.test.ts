import { describe, expect, it } from 'vitest';
import { constrainedSegment } from './constrainedSegment';

const free = { constrain: false, fromCenter: false };
const auto = { mode: 'auto' as const, pattern: '2', degrees: 12 };
const fixed = { mode: 'fixed' as const, pattern: '2', degrees: 12 };

describe('constrainedSegment', () => {
  it.each([
    { why: 'a plain drag', shape: 'rect', b: [7, 3], keys: free, snap: null, segment: [0, 0, 7, 3, null] },
    { why: 'Shift squares a rectangle', shape: 'rect', b: [7, 3], keys: { ...free, constrain: true }, snap: null, segment: [0, 0, 7, 7, null] },
    { why: 'Shift flattens a shallow line', shape: 'line', b: [7, 3], keys: { ...free, constrain: true }, snap: null, segment: [0, 0, 7, 0, null] },
    { why: 'Alt draws from the centre', shape: 'ellipse', b: [3, 2], keys: { ...free, fromCenter: true }, snap: null, segment: [-3, -2, 3, 2, null] },
    { why: 'auto iso snap takes the clean 2:1 stair', shape: 'line', b: [7, 4], keys: free, snap: auto, segment: [0, 0, 8, 4, [2]] },
    { why: 'an axis snaps without a pattern', shape: 'line', b: [9, 0], keys: free, snap: auto, segment: [0, 0, 9, 0, null] },
    { why: 'the fixed pattern within its angle', shape: 'line', b: [8, 5], keys: free, snap: fixed, segment: [0, 0, 8, 4, [2]] },
    { why: 'a shallower fixed pattern', shape: 'line', b: [9, 2], keys: free, snap: { ...fixed, pattern: '3' }, segment: [0, 0, 9, 3, [3]] },
    { why: 'the fixed pattern too far off leaves the end', shape: 'line', b: [8, 8], keys: free, snap: fixed, segment: [0, 0, 8, 8, null] },
    { why: 'Shift wins over iso snap', shape: 'line', b: [8, 3], keys: { ...free, constrain: true }, snap: auto, segment: [0, 0, 8, 0, null] },
    { why: 'only lines snap', shape: 'rect', b: [8, 3], keys: free, snap: auto, segment: [0, 0, 8, 3, null] },
  ])('$why', ({ shape, b, keys, snap, segment }) => {
    const found = constrainedSegment(shape, { x: 0, y: 0 }, { x: b[0], y: b[1] }, keys, snap);
    expect([found.x0, found.y0, found.x1, found.y1, found.isoPattern]).toEqual(segment);
  });
});
