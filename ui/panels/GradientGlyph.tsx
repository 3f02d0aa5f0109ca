/** Rows filled in each 2-pixel column of the 8 × 7 picture: a ramp that thins out to the right. */
const columns: readonly (readonly number[])[] = [
  [0, 1, 2, 3, 4, 5, 6],
  [0, 2, 3, 5, 6],
  [1, 3, 5],
  [2, 6],
];

/** The gradient tool's icon: a dithered ramp drawn in cells, in the text colour. */
export function GradientGlyph({ size = 19 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="-1 -1.5 10 10" shapeRendering="crispEdges" aria-hidden="true">
      {columns.flatMap((rows, column) =>
        rows.map((row) => <rect key={`${column}-${row}`} x={column * 2} y={row} width={2} height={1} fill="currentColor" />),
      )}
    </svg>
  );
}
