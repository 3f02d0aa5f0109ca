import { describe, expect, it } from 'vitest';
import { edgeFraction, meshEdges } from './meshEdges';

// A 2 × 1 mesh: anchors (0,0) (2,0) (4,0) over (0,2) (2,2) (4,2).
const anchors = [0, 2, 4, 0, 2, 4].map((x, i) => ({ x, y: i < 3 ? 0 : 2 }));

describe('mesh overlay edges', () => {
  it('lists horizontal edges row by row, then vertical ones, joining the right anchors', () => {
    const edges = meshEdges(2, 1, anchors, null, null);
    expect(edges.map((edge) => `${edge.type}${edge.index}`)).toEqual(['h0', 'h1', 'h2', 'h3', 'v0', 'v1', 'v2']);
    expect(edges[3]).toMatchObject({ from: { x: 2, y: 2 }, to: { x: 4, y: 2 } });
    expect(edges[6]).toMatchObject({ from: { x: 4, y: 0 }, to: { x: 4, y: 2 } });
  });

  it('finds the pointer along a straight edge, clamped to its ends, and 0.5 on an edge of no length', () => {
    const [edge] = meshEdges(2, 1, anchors, null, null);
    expect([edgeFraction(edge, { x: 0.5, y: 3 }), edgeFraction(edge, { x: -4, y: 0 })]).toEqual([0.25, 0]);
    expect(edgeFraction({ ...edge, to: edge.from }, { x: 1, y: 1 })).toBe(0.5);
  });

  it('finds the nearest of the cubic samples on a curved edge', () => {
    const curved = { type: 'h' as const, index: 0, from: { x: 0, y: 0 }, to: { x: 4, y: 0 }, handles: { h1: { x: 0, y: 4 }, h2: { x: 4, y: 4 } } };
    expect(edgeFraction(curved, { x: 2, y: 3 })).toBe(0.5);
  });
});
