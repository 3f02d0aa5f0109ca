import type { CellEdgeRuns } from './cellEdgeRuns';

/**
 * The outline of a cell set at a pixel size, each edge half a pixel inside its cells so that a 1 px
 * line covers whole screen pixels of the cells it borders. One path holds every edge.
 */
export function outlinePath(runs: CellEdgeRuns, pixelSize: number): Path2D {
  const path = new Path2D();
  const horizontal = (list: readonly number[], inset: number) => {
    for (let i = 0; i < list.length; i += 3) {
      const y = list[i] * pixelSize + inset;
      path.moveTo(list[i + 1] * pixelSize, y);
      path.lineTo(list[i + 2] * pixelSize, y);
    }
  };
  const vertical = (list: readonly number[], inset: number) => {
    for (let i = 0; i < list.length; i += 3) {
      const x = list[i] * pixelSize + inset;
      path.moveTo(x, list[i + 1] * pixelSize);
      path.lineTo(x, list[i + 2] * pixelSize);
    }
  };
  horizontal(runs.top, 0.5);
  horizontal(runs.bottom, -0.5);
  vertical(runs.left, 0.5);
  vertical(runs.right, -0.5);
  return path;
}
