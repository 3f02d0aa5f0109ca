import { describe, expect, it } from 'vitest';
import { draggedPartRange, type PartBandDrag } from './usePartBandDrag';

const band = (edge: PartBandDrag['edge'], grab = 4): PartBandDrag => ({
  layerId: 'L',
  edge,
  from: 4,
  to: 7,
  grab,
  from0: 4,
  to0: 7,
  started: false,
});

describe('part band drag', () => {
  it('moves the band with the pointer, never past the last frame', () => {
    expect(draggedPartRange(band('move'), 4, 12)).toEqual(band('move'));
    expect(draggedPartRange(band('move'), 6, 12)).toMatchObject({ from: 6, to: 9, started: true });
    expect(draggedPartRange(band('move'), 11, 12)).toMatchObject({ from: 8, to: 11 });
    expect(draggedPartRange(band('move'), 0, 12)).toMatchObject({ from: 0, to: 3 });
  });

  it('stretches an end, a grip dragged past the other end leaving one frame', () => {
    expect(draggedPartRange(band('from'), 10, 12)).toMatchObject({ from: 7, to: 7 });
    expect(draggedPartRange(band('to'), 1, 12)).toMatchObject({ from: 4, to: 4 });
    expect(draggedPartRange(band('to'), 9, 12)).toMatchObject({ from: 4, to: 9 });
  });
});
