import { describe, expect, it } from 'vitest';
import { gridPoints } from './meshGrid';
import { gridMesh, insertMeshLine, removeMeshLine } from './meshLines';

const point = (x: number, y: number) => ({ x, y });

describe('gridMesh', () => {
  it('rests over uniform lines with the destination a copy of the source', () => {
    const mesh = gridMesh(16, 8, 2, 1);
    expect(mesh.src).toEqual(gridPoints([0, 8, 16], [0, 8]));
    expect(mesh.dst).toEqual(mesh.src);
    expect(mesh.dst[0]).not.toBe(mesh.src[0]);
  });
});

describe('insertMeshLine', () => {
  const xs = [0, 8, 16];
  const ys = [0, 16];
  const rest = gridPoints(xs, ys);

  it('adds a column inside an interval', () => {
    const result = insertMeshLine(xs, ys, rest, 'x', 5.5);
    expect(result?.xs).toEqual([0, 5.5, 8, 16]);
    expect(result?.ys).toEqual(ys);
    expect(result?.dst).toEqual(gridPoints([0, 5.5, 8, 16], ys));
  });

  it.each([
    ['closer than a pixel to a line', 7.5],
    ['on a line', 8],
    ['outside the lines', 20],
    ['not a number', Number.NaN],
  ])('refuses a position %s', (_, position) => {
    expect(insertMeshLine(xs, ys, rest, 'x', position)).toBeNull();
  });

  it('puts new nodes on the deformed cells, keeping the deformation', () => {
    // The right column bent: the top-right node pulled to (20, -4).
    const bent = [point(0, 0), point(8, 0), point(20, -4), point(0, 16), point(8, 16), point(16, 16)];
    const result = insertMeshLine(xs, ys, bent, 'x', 12);
    expect(result?.dst).toEqual([
      point(0, 0),
      point(8, 0),
      point(14, -2),
      point(20, -4),
      point(0, 16),
      point(8, 16),
      point(12, 16),
      point(16, 16),
    ]);
  });

  it('adds a row of nodes between two rows', () => {
    const bent = [point(0, 0), point(8, 0), point(16, 0), point(0, 16), point(8, 20), point(16, 16)];
    const result = insertMeshLine(xs, ys, bent, 'y', 4);
    expect(result?.ys).toEqual([0, 4, 16]);
    expect(result?.dst.slice(3, 6)).toEqual([point(0, 4), point(8, 5), point(16, 4)]);
    expect(result?.dst).toHaveLength(9);
  });
});

describe('removeMeshLine', () => {
  const xs = [0, 4, 8, 16];
  const ys = [0, 8, 16];
  const nodes = gridPoints(xs, ys).map((p, i) => point(p.x + i, p.y));

  it('drops an interior line with its nodes', () => {
    const columns = removeMeshLine(xs, ys, nodes, 'x', 1);
    expect(columns?.xs).toEqual([0, 8, 16]);
    expect(columns?.dst).toEqual(nodes.filter((_, i) => i % 4 !== 1));
    const rows = removeMeshLine(xs, ys, nodes, 'y', 1);
    expect(rows?.ys).toEqual([0, 16]);
    expect(rows?.dst).toEqual([...nodes.slice(0, 4), ...nodes.slice(8)]);
  });

  it.each([0, 3, 7, 1.5])('refuses line %d of the columns', (index) => {
    expect(removeMeshLine(xs, ys, nodes, 'x', index)).toBeNull();
  });

  it('refuses the last row line', () => {
    expect(removeMeshLine(xs, ys, nodes, 'y', 2)).toBeNull();
  });
});
