import { useRef, type PointerEvent as ReactPointerEvent } from 'react';
import type { PuppetPin } from '../core/document/deformer';
import styles from './StageOverlay.module.css';

export interface PuppetPinsOverlayProps {
  widthPx: number;
  heightPx: number;
  pixelSize: number;
  pins: readonly PuppetPin[];
  onAddPin: (x: number, y: number) => void;
  onMovePin: (index: number, x: number, y: number) => void;
  onGestureStart?: () => void;
}

/** Puppet pins on the stage: a click adds a pin, a pin's handle drags where it pulls its pixels to. */
export function PuppetPinsOverlay({ widthPx, heightPx, pixelSize: P, pins, onAddPin, onMovePin, onGestureStart }: PuppetPinsOverlayProps) {
  const svgRef = useRef<SVGSVGElement>(null);
  const dragging = useRef<number | null>(null);
  const toDocument = (event: ReactPointerEvent) => {
    const box = svgRef.current!.getBoundingClientRect();
    return { x: (event.clientX - box.left) / P, y: (event.clientY - box.top) / P };
  };
  const take = (event: ReactPointerEvent) => {
    event.stopPropagation();
    event.preventDefault();
  };
  const end = () => {
    dragging.current = null;
  };
  return (
    <svg
      ref={svgRef}
      className={styles.overlay}
      data-stage-overlay="puppet"
      width={widthPx}
      height={heightPx}
      onPointerMove={(event) => {
        if (dragging.current === null) return;
        const point = toDocument(event);
        onMovePin(dragging.current, point.x, point.y);
      }}
      onPointerUp={end}
      onPointerCancel={end}
      onPointerLeave={end}
    >
      <rect
        className={styles.zone}
        width={widthPx}
        height={heightPx}
        onPointerDown={(event) => {
          if (event.button !== 0) return;
          take(event);
          const point = toDocument(event);
          onAddPin(point.x, point.y);
        }}
      />
      {pins.map((pin, index) => (
        <g key={index}>
          <line className={styles.line} strokeDasharray="3 3" x1={pin.src.x * P} y1={pin.src.y * P} x2={pin.dst.x * P} y2={pin.dst.y * P} />
          <circle className={styles.mark} cx={pin.src.x * P} cy={pin.src.y * P} r={2.5} />
          <circle
            className={styles.handle}
            data-handle={`pin-${index}`}
            cx={pin.dst.x * P}
            cy={pin.dst.y * P}
            r={6}
            onPointerDown={(event) => {
              if (event.button !== 0) return;
              take(event);
              svgRef.current?.setPointerCapture(event.pointerId);
              onGestureStart?.();
              dragging.current = index;
            }}
          />
        </g>
      ))}
    </svg>
  );
}
