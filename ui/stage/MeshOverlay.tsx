import { useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { BezierEdge } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import { edgeFraction, meshEdges, type MeshEdge } from './meshEdges';
import { meshLinePreview, type MeshEdgeHover, type PreviewPiece } from './meshLinePreview';
import styles from './StageOverlay.module.css';

export interface MeshOverlayProps {
  widthPx: number;
  heightPx: number;
  pixelSize: number;
  cols: number;
  rows: number;
  anchors: readonly Point[];
  hEdges: readonly BezierEdge[] | null;
  vEdges: readonly BezierEdge[] | null;
  onGestureStart?: () => void;
  onMoveAnchors: (moves: { index: number; x: number; y: number }[]) => void;
  onMoveHandle: (edgeType: 'h' | 'v', edgeIndex: number, which: 'h1' | 'h2', x: number, y: number) => void;
  onSplitEdge?: (edgeType: 'h' | 'v', edgeIndex: number, t: number) => void;
  onDeleteLine?: (edgeType: 'h' | 'v', edgeIndex: number) => void;
}

type MeshDrag =
  | { kind: 'anchors'; press: Point; starts: { index: number; x: number; y: number }[] }
  | { kind: 'handle'; edge: MeshEdge; which: 'h1' | 'h2' }
  | { kind: 'marquee'; press: Point; now: Point; add: boolean };

const noAnchors: ReadonlySet<number> = new Set();

/** The path data of an edge in screen pixels: a line, or the cubic through its handles. */
function edgePath(edge: PreviewPiece, P: number): string {
  const { from, to, handles } = edge;
  if (!handles) return `M${from.x * P} ${from.y * P}L${to.x * P} ${to.y * P}`;
  return `M${from.x * P} ${from.y * P}C${handles.h1.x * P} ${handles.h1.y * P} ${handles.h2.x * P} ${handles.h2.y * P} ${to.x * P} ${to.y * P}`;
}

/**
 * A mesh on the stage: anchors drag alone or as a selection (Shift toggles one, a marquee picks
 * several), a Bézier mesh's handles bend its edges, a click on an edge splits the mesh there and
 * an Alt-click removes the line through it.
 */
export function MeshOverlay(props: MeshOverlayProps) {
  const { widthPx, heightPx, pixelSize: P, cols, rows, anchors, hEdges, vEdges } = props;
  const svgRef = useRef<SVGSVGElement>(null);
  // The selection belongs to a mesh of the divisions it was made in; new divisions start it empty.
  const divisions = `${cols}x${rows}`;
  const [selection, setSelection] = useState<{ divisions: string; anchors: ReadonlySet<number> }>({
    divisions,
    anchors: new Set(),
  });
  const selected = selection.divisions === divisions ? selection.anchors : noAnchors;
  const setSelected = (anchorsChosen: ReadonlySet<number>) => setSelection({ divisions, anchors: anchorsChosen });
  const [drag, setDrag] = useState<MeshDrag | null>(null);
  const [hover, setHover] = useState<MeshEdgeHover | null>(null);

  const edges = meshEdges(cols, rows, anchors, hEdges, vEdges);
  const bezierHandles = edges.flatMap((edge) =>
    edge.handles
      ? [
          { edge, which: 'h1' as const, handle: edge.handles.h1, anchor: edge.from },
          { edge, which: 'h2' as const, handle: edge.handles.h2, anchor: edge.to },
        ]
      : [],
  );
  const toDocument = (event: ReactPointerEvent): Point => {
    const box = svgRef.current!.getBoundingClientRect();
    return { x: (event.clientX - box.left) / P, y: (event.clientY - box.top) / P };
  };
  const take = (event: ReactPointerEvent) => {
    event.stopPropagation();
    event.preventDefault();
    svgRef.current?.setPointerCapture(event.pointerId);
  };

  const pressAnchor = (event: ReactPointerEvent, index: number) => {
    if (event.button !== 0) return;
    take(event);
    if (event.shiftKey) {
      const next = new Set(selected);
      if (next.has(index)) next.delete(index);
      else next.add(index);
      setSelected(next);
      return;
    }
    const dragged = selected.has(index) ? [...selected] : [index];
    if (!selected.has(index)) setSelected(new Set([index]));
    props.onGestureStart?.();
    setDrag({ kind: 'anchors', press: toDocument(event), starts: dragged.map((i) => ({ index: i, ...anchors[i] })) });
  };

  const pressHandle = (event: ReactPointerEvent, edge: MeshEdge, which: 'h1' | 'h2') => {
    if (event.button !== 0) return;
    take(event);
    props.onGestureStart?.();
    setDrag({ kind: 'handle', edge, which });
  };

  const move = (event: ReactPointerEvent) => {
    if (!drag) return;
    const point = toDocument(event);
    if (drag.kind === 'anchors') {
      const dx = point.x - drag.press.x;
      const dy = point.y - drag.press.y;
      props.onMoveAnchors(drag.starts.map(({ index, x, y }) => ({ index, x: x + dx, y: y + dy })));
    } else if (drag.kind === 'handle') {
      props.onMoveHandle(drag.edge.type, drag.edge.index, drag.which, point.x, point.y);
    } else {
      setDrag({ ...drag, now: point });
    }
  };

  const end = () => {
    if (drag?.kind === 'marquee') {
      const left = Math.min(drag.press.x, drag.now.x);
      const right = Math.max(drag.press.x, drag.now.x);
      const top = Math.min(drag.press.y, drag.now.y);
      const bottom = Math.max(drag.press.y, drag.now.y);
      const inside = anchors.flatMap((p, i) => (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom ? [i] : []));
      setSelected(new Set(drag.add ? [...selected, ...inside] : inside));
    }
    setDrag(null);
  };

  const marquee = drag?.kind === 'marquee' ? drag : null;
  const preview = hover && !drag ? meshLinePreview({ cols, rows, anchors, hEdges, vEdges }, hover) : null;
  return (
    <svg
      ref={svgRef}
      className={styles.overlay}
      data-stage-overlay="mesh"
      width={widthPx}
      height={heightPx}
      onPointerMove={move}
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
          setDrag({ kind: 'marquee', press: point, now: point, add: event.shiftKey });
        }}
      />
      {edges.map((edge) => (
        <path key={`${edge.type}${edge.index}`} className={styles.line} d={edgePath(edge, P)} />
      ))}
      {preview?.map((piece, i) => (
        <path key={`preview-${i}`} className={hover?.alt ? styles.deletePreview : styles.splitPreview} d={edgePath(piece, P)} />
      ))}
      {props.onSplitEdge &&
        edges.map((edge) => (
          <path
            key={`hit-${edge.type}${edge.index}`}
            className={styles.zone}
            data-handle={`edge-${edge.type}${edge.index}`}
            d={edgePath(edge, P)}
            style={{ stroke: 'transparent', strokeWidth: 10, fill: 'none', cursor: 'copy' }}
            onPointerMove={(event) => {
              if (!drag) setHover({ type: edge.type, index: edge.index, t: edgeFraction(edge, toDocument(event)), alt: event.altKey });
            }}
            onPointerLeave={() => setHover(null)}
            onPointerDown={(event) => {
              if (event.button !== 0) return;
              event.stopPropagation();
              event.preventDefault();
              if (event.altKey) props.onDeleteLine?.(edge.type, edge.index);
              else props.onSplitEdge?.(edge.type, edge.index, edgeFraction(edge, toDocument(event)));
            }}
          />
        ))}
      {bezierHandles.map(({ edge, which, handle, anchor }) => (
        <g key={`${edge.type}${edge.index}${which}`}>
          <line
            className={styles.line}
            style={{ stroke: 'var(--ai-300)' }}
            x1={anchor.x * P}
            y1={anchor.y * P}
            x2={handle.x * P}
            y2={handle.y * P}
          />
          <circle
            className={styles.handle}
            cx={handle.x * P}
            cy={handle.y * P}
            r={4}
            onPointerDown={(event) => pressHandle(event, edge, which)}
          />
        </g>
      ))}
      {anchors.map((p, index) => (
        <circle
          key={index}
          className={styles.handle}
          data-handle={`anchor-${index}`}
          data-pressed={selected.has(index) ? '' : undefined}
          cx={p.x * P}
          cy={p.y * P}
          r={5}
          onPointerDown={(event) => pressAnchor(event, index)}
        />
      ))}
      {marquee && (
        <rect
          className={styles.outline}
          style={{ strokeWidth: 1 }}
          x={Math.min(marquee.press.x, marquee.now.x) * P}
          y={Math.min(marquee.press.y, marquee.now.y) * P}
          width={Math.abs(marquee.now.x - marquee.press.x) * P}
          height={Math.abs(marquee.now.y - marquee.press.y) * P}
        />
      )}
    </svg>
  );
}
