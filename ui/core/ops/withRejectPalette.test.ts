import { describe, expect, it } from 'vitest';
import { withRejectPalette } from './withRejectPalette';

describe('withRejectPalette', () => {
  it.each(['drawPixels', 'fill', 'drawText', 'drawShape', 'drawIsoShape', 'drawStroke', 'drawGradient'])(
    'adds palette "reject" to %s',
    (name) => {
      expect(withRejectPalette({ op: name, layerId: 'L' })).toEqual({ op: name, layerId: 'L', palette: 'reject' });
    },
  );

  it('keeps a given policy and passes other ops unchanged', () => {
    const adding = { op: 'fill', palette: 'add' };
    expect(withRejectPalette(adding)).toBe(adding);
    const polygon = { op: 'drawPolygon', layerId: 'L' };
    expect(withRejectPalette(polygon)).toBe(polygon);
  });
});
