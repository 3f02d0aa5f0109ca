import { frameColumnWidth, layerRowHeight } from './timelineGeometry';

export interface OrderCurvesProps {
  left: number;
  before: readonly string[];
  after: readonly string[];
  /** The gap sits before the frame whose order is being edited. */
  edited: boolean;
}

/** The curves of an order-change spacer: each layer's row before the gap joined to its row after it. */
export function OrderCurves({ left, before, after, edited }: OrderCurvesProps) {
  const height = Math.max(before.length, after.length) * layerRowHeight;
  const y = (row: number) => layerRowHeight * row + layerRowHeight / 2;
  const curves = before.flatMap((layerId, row) => {
    const next = after.indexOf(layerId);
    if (next < 0) return [];
    const moved = next !== row;
    const stroke = moved ? (edited ? 'var(--accent)' : 'var(--ink-soft)') : 'var(--ink-faint)';
    const d = `M0 ${y(row)} C18 ${y(row)} 22 ${y(next)} ${frameColumnWidth} ${y(next)}`;
    return [<path key={layerId} d={d} fill="none" stroke={stroke} strokeWidth={moved ? 2 : 1} data-moved={moved || undefined} />];
  });
  return (
    <svg
      style={{ position: 'absolute', left, top: 0, pointerEvents: 'none' }}
      width={frameColumnWidth}
      height={height}
      aria-hidden="true"
      data-order-curves=""
    >
      {curves}
    </svg>
  );
}
