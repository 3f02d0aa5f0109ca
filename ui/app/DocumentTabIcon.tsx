/** A document tab's mark: four squares, the lower-right one filled. */
export function DocumentTabIcon({ size = 15, className }: { size?: number; className?: string }) {
  return (
    <svg className={className} width={size} height={size} viewBox="0 0 16 16" fill="none" aria-hidden="true">
      <g stroke="currentColor" strokeWidth={1.2}>
        <rect x={3} y={3} width={4} height={4} />
        <rect x={9} y={3} width={4} height={4} />
        <rect x={3} y={9} width={4} height={4} />
        <rect x={9} y={9} width={4} height={4} fill="currentColor" />
      </g>
    </svg>
  );
}
