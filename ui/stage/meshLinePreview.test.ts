import { describe, expect, it } from 'vitest';
import { meshLinePreview, type MeshShape } from './meshLinePreview';

// A plain 2 × 2 mesh over 4 × 4 pixels.
const mesh: MeshShape = {
  cols: 2,
  rows: 2,
  anchors: [0, 1, 2].flatMap((r) => [0, 1, 2].map((c) => ({ x: 2 * c, y: 2 * r }))),
  hEdges: null,
  vEdges: null,
};

describe('mesh line previews', () => {
  it('shows the column a split of a horizontal edge would add, at the hovered fraction, through every row', () => {
    const pieces = meshLinePreview(mesh, { type: 'h', index: 1, t: 0.25, alt: false })!;
    expect(pieces.map((piece) => [piece.from, piece.to])).toEqual([
      [{ x: 2.5, y: 0 }, { x: 2.5, y: 2 }],
      [{ x: 2.5, y: 2 }, { x: 2.5, y: 4 }],
    ]);
  });

  it('with Alt shows the inner line through the edge, and nothing for an outer one', () => {
    expect(meshLinePreview(mesh, { type: 'v', index: 1, t: 0.5, alt: true })!.map((piece) => piece.from)).toEqual([
      { x: 2, y: 0 },
      { x: 2, y: 2 },
    ]);
    expect(meshLinePreview(mesh, { type: 'v', index: 0, t: 0.5, alt: true })).toBeNull();
    expect(meshLinePreview(mesh, { type: 'h', index: 0, t: 0.5, alt: true })).toBeNull();
  });
});
