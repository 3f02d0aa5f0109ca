/** A small picture of lit cells on a grid, drawn crisp in the text colour. */
export function CellGlyph({
  cells,
  columns,
  rows,
  size = 16,
}: {
  cells: readonly (readonly [number, number])[];
  columns: number;
  rows: number;
  size?: number;
}) {
  return (
    <svg
      width={size}
      height={(size * rows) / columns}
      viewBox={`0 0 ${columns} ${rows}`}
      shapeRendering="crispEdges"
      aria-hidden="true"
    >
      {cells.map(([x, y]) => (
        <rect key={`${x},${y}`} x={x} y={y} width={1} height={1} fill="currentColor" />
      ))}
    </svg>
  );
}
