import { useId, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { Quad } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import type { QuadCorner, QuadEdge } from '../core/raster/transformHandleDrag';
import { eventModifiers } from './pointerModifiers';
import styles from './StageOverlay.module.css';
import { rotateCursor } from './stageCursors';
import { dragTransform, handleCursor, type TransformDragStart, type TransformGrip } from './transformDrag';

export interface TransformHandlesProps {
  widthPx: number;
  heightPx: number;
  pixelSize: number;
  /** Clockwise from the top-left, in document coordinates. */
  corners: Quad;
  pivot: Point;
  onCornersChange: (corners: Quad) => void;
  onPivotChange: (x: number, y: number) => void;
  /** Called as a drag that changes the quad begins: one drag, one undo checkpoint. */
  onGestureStart?: () => void;
  /** The move tool's frame: presses pass through except on handles and rotate zones. */
  dormant?: boolean;
  /** A dormant frame asks this before its first drag; false leaves it as it is. */
  onActivate?: () => boolean;
  showHandles?: boolean;
  /** A press on the overlay away from every handle (the stage commits the transform). */
  onOutsideDown?: () => void;
}

const rotateZoneRadius = 24;
const cornerRadius = 6;
const sideSize = 9;
const pivotZoneRadius = 9;
const clipMargin = 32;

/**
 * The free transform's quad on the stage: corner and side handles scale it, the zones just outside
 * the corners turn it about the pivot, its body moves it and the pivot mark moves the pivot. Each
 * move reports absolute corners worked out from the drag's start.
 */
export function TransformHandles(props: TransformHandlesProps) {
  const { widthPx, heightPx, pixelSize, corners, pivot, dormant = false, showHandles = true } = props;
  const svgRef = useRef<SVGSVGElement>(null);
  const drag = useRef<TransformDragStart | null>(null);
  const [dragCursor, setDragCursor] = useState<string | null>(null);
  const [pressed, setPressed] = useState<string | null>(null);
  const clipId = `transform-rotate-clip-${useId().replace(/:/g, '')}`;

  const toDocument = (event: ReactPointerEvent): Point => {
    const box = svgRef.current!.getBoundingClientRect();
    return { x: (event.clientX - box.left) / pixelSize, y: (event.clientY - box.top) / pixelSize };
  };

  const grab = (event: ReactPointerEvent, grip: TransformGrip, cursor: string, key: string) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    const reshapes = grip.kind === 'corner' || grip.kind === 'side' || grip.kind === 'rotate';
    if (reshapes && dormant) {
      if (!props.onActivate?.()) return;
    } else if (grip.kind !== 'pivot') {
      props.onGestureStart?.();
    }
    svgRef.current?.setPointerCapture(event.pointerId);
    drag.current = { grip, corners: corners.map((c) => ({ ...c })) as Quad, pivot: { ...pivot }, press: toDocument(event) };
    setDragCursor(cursor);
    setPressed(key);
  };

  const move = (event: ReactPointerEvent) => {
    const start = drag.current;
    if (!start) return;
    const next = dragTransform(start, toDocument(event), eventModifiers(event));
    if (start.grip.kind !== 'pivot') props.onCornersChange(next.corners);
    if (start.grip.kind === 'pivot' || start.grip.kind === 'body') props.onPivotChange(next.pivot.x, next.pivot.y);
  };

  const end = (event: ReactPointerEvent) => {
    if (!drag.current) return;
    drag.current = null;
    setDragCursor(null);
    setPressed(null);
    if (svgRef.current?.hasPointerCapture(event.pointerId)) svgRef.current.releasePointerCapture(event.pointerId);
  };

  const pressOutside = (event: ReactPointerEvent) => {
    if (event.button !== 0 || dormant || drag.current) return;
    event.stopPropagation();
    event.preventDefault();
    props.onOutsideDown?.();
  };

  const screen = corners.map((corner) => ({ x: corner.x * pixelSize, y: corner.y * pixelSize }));
  const quadPoints = screen.map((p) => `${p.x},${p.y}`).join(' ');
  const outside =
    `M${-clipMargin} ${-clipMargin}H${widthPx + clipMargin}V${heightPx + clipMargin}H${-clipMargin}Z` +
    `M${screen.map((p) => `${p.x} ${p.y}`).join('L')}Z`;
  const pivotX = pivot.x * pixelSize;
  const pivotY = pivot.y * pixelSize;

  return (
    <svg
      ref={svgRef}
      className={styles.overlay}
      data-stage-overlay="transform"
      data-dormant={dormant ? '' : undefined}
      width={widthPx}
      height={heightPx}
      style={dragCursor ? { cursor: dragCursor } : undefined}
      onPointerDown={pressOutside}
      onPointerMove={move}
      onPointerUp={end}
      onPointerCancel={end}
      onLostPointerCapture={end}
    >
      <defs>
        <clipPath id={clipId}>
          <path d={outside} clipRule="evenodd" />
        </clipPath>
      </defs>
      <polygon className={styles.outline} points={quadPoints} />
      {showHandles && (
        <g clipPath={`url(#${clipId})`}>
          {screen.map((p, index) => (
            <circle
              key={index}
              className={styles.zone}
              data-handle={`rotate-${index}`}
              cx={p.x}
              cy={p.y}
              r={rotateZoneRadius}
              style={{ cursor: rotateCursor }}
              onPointerDown={(event) => grab(event, { kind: 'rotate' }, rotateCursor, `rotate-${index}`)}
            />
          ))}
        </g>
      )}
      {!dormant && (
        <polygon
          className={styles.zone}
          data-handle="body"
          points={quadPoints}
          style={{ cursor: 'move' }}
          onPointerDown={(event) => grab(event, { kind: 'body' }, 'move', 'body')}
        />
      )}
      {showHandles &&
        screen.map((p, index) => {
          const next = screen[(index + 1) % 4];
          const mid = { x: (p.x + next.x) / 2, y: (p.y + next.y) / 2 };
          const cursor = handleCursor({ x: mid.x / pixelSize, y: mid.y / pixelSize }, corners);
          const key = `side-${index}`;
          return (
            <rect
              key={key}
              className={styles.handle}
              data-handle={key}
              data-pressed={pressed === key ? '' : undefined}
              x={mid.x - sideSize / 2}
              y={mid.y - sideSize / 2}
              width={sideSize}
              height={sideSize}
              style={{ cursor }}
              onPointerDown={(event) => grab(event, { kind: 'side', index: index as QuadEdge }, cursor, key)}
            />
          );
        })}
      {showHandles &&
        screen.map((p, index) => {
          const cursor = handleCursor(corners[index], corners);
          const key = `corner-${index}`;
          return (
            <circle
              key={key}
              className={styles.handle}
              data-handle={key}
              data-pressed={pressed === key ? '' : undefined}
              cx={p.x}
              cy={p.y}
              r={cornerRadius}
              style={{ cursor }}
              onPointerDown={(event) => grab(event, { kind: 'corner', index: index as QuadCorner }, cursor, key)}
            />
          );
        })}
      {!dormant && (
        <>
          <path className={styles.mark} d={`M${pivotX - 7} ${pivotY}h14M${pivotX} ${pivotY - 7}v14`} />
          <circle className={styles.mark} cx={pivotX} cy={pivotY} r={3.5} />
          <circle
            className={styles.zone}
            data-handle="pivot"
            cx={pivotX}
            cy={pivotY}
            r={pivotZoneRadius}
            style={{ cursor: 'crosshair' }}
            onPointerDown={(event) => grab(event, { kind: 'pivot' }, 'crosshair', 'pivot')}
          />
        </>
      )}
    </svg>
  );
}
