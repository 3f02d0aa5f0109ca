import { useRef, type PointerEvent as ReactPointerEvent } from 'react';
import type { Point } from '../core/document/point';
import type { Easing } from '../core/document/tweenSpan';
import { pathProgress, pointAtArcFraction, samplePath } from '../core/raster/motionPath';
import styles from './StageOverlay.module.css';

export interface PathOverlayProps {
  widthPx: number;
  heightPx: number;
  pixelSize: number;
  points: readonly Point[];
  smooth: boolean;
  closed: boolean;
  easing: Easing;
  steps: number;
  onAddPoint: (x: number, y: number) => void;
  onMovePoint: (index: number, x: number, y: number) => void;
  onRemoveLast: () => void;
}

const diamond = 5;

/**
 * The waypoints of a path tween on the stage: a click adds one at the nearest cell, a waypoint
 * drags, a right click takes the last one away; the path shows with a tick where each frame lands.
 */
export function PathOverlay(props: PathOverlayProps) {
  const { widthPx, heightPx, pixelSize: P, points, smooth, closed, easing, steps } = props;
  const svgRef = useRef<SVGSVGElement>(null);
  const dragging = useRef<number | null>(null);

  const cellAt = (event: ReactPointerEvent): Point => {
    const box = svgRef.current!.getBoundingClientRect();
    return { x: Math.round((event.clientX - box.left) / P), y: Math.round((event.clientY - box.top) / P) };
  };
  const pressBackground = (event: ReactPointerEvent) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    const cell = cellAt(event);
    props.onAddPoint(cell.x, cell.y);
  };
  const pressPoint = (event: ReactPointerEvent, index: number) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    svgRef.current?.setPointerCapture(event.pointerId);
    dragging.current = index;
  };
  const move = (event: ReactPointerEvent) => {
    if (dragging.current === null) return;
    const cell = cellAt(event);
    props.onMovePoint(dragging.current, cell.x, cell.y);
  };
  const end = () => {
    dragging.current = null;
  };

  let line = '';
  const ticks: Point[] = [];
  if (points.length >= 2) {
    const samples = samplePath({ points: points.map((p) => ({ x: p.x, y: p.y })), smooth, closed });
    line = samples.pts.map((p) => `${p.x * P},${p.y * P}`).join(' ');
    for (let i = 1; i <= steps; i++) ticks.push(pointAtArcFraction(samples, pathProgress(i, steps, closed, easing)));
  }

  return (
    <svg
      ref={svgRef}
      className={styles.overlay}
      data-stage-overlay="path"
      width={widthPx}
      height={heightPx}
      onPointerMove={move}
      onPointerUp={end}
      onPointerCancel={end}
      onPointerLeave={end}
      onContextMenu={(event) => {
        event.preventDefault();
        event.stopPropagation();
        props.onRemoveLast();
      }}
    >
      <rect className={styles.zone} width={widthPx} height={heightPx} onPointerDown={pressBackground} />
      {line && <polyline className={styles.outline} style={{ fill: 'none' }} points={line} />}
      {ticks.map((p, i) => (
        <circle key={i} className={styles.mark} cx={p.x * P} cy={p.y * P} r={2} />
      ))}
      {points.map((p, index) => {
        const x = p.x * P;
        const y = p.y * P;
        return (
          <polygon
            key={index}
            className={styles.handle}
            data-handle={`point-${index}`}
            data-first={index === 0 ? '' : undefined}
            points={`${x},${y - diamond} ${x + diamond},${y} ${x},${y + diamond} ${x - diamond},${y}`}
            onPointerDown={(event) => pressPoint(event, index)}
          />
        );
      })}
    </svg>
  );
}
