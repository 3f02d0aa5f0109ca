import { Eraser, PaintBucket, Pencil, Square, TriangleAlert } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import { useContextMenu } from '../chrome/contextMenu';
import type { Document } from '../core/document/document';
import type { Terrain } from '../core/document/terrain';
import { terrainSize } from '../core/raster/renderTerrain';
import { paintTerrainCells, type TerrainPaintMode } from '../core/raster/terrainPainting';
import { changedTerrainArea, terrainRgba } from '../core/raster/terrainRgba';
import { validateTerrain } from '../core/raster/terrainValidation';
import { useUiText } from '../editor/uiLanguage';
import { translateTerrainError } from '../io/translateTerrainError';
import { drawTerrainView } from './drawTerrainView';
import { FloatWindowFrame } from './FloatWindowFrame';
import type { FloatViewActions } from './floatViewActions';
import { defaultTerrainViewZoom, zoomRanges, type TerrainFloatView } from './floatWindowModel';
import frameStyles from './floatWindowFrame.module.css';
import { loadTerrainPaintMode, saveTerrainPaintMode } from './terrainPaintMode';
import {
  cellAtPoint,
  extendTerrainStroke,
  rectPatch,
  startTerrainStroke,
  strokePatch,
  type Cell,
  type TerrainPaintPatch,
  type TerrainStroke,
} from './terrainStroke';
import styles from './terrainWindow.module.css';
import { useDragMove } from './useDragMove';
import { useZoomResize } from './useZoomResize';

export type TerrainTool = 'pen' | 'eraser' | 'rect' | 'fill';

export interface TerrainWindowProps {
  view: TerrainFloatView;
  doc: Document;
  terrain: Terrain;
  frameId: string;
  /** Changes whenever the document does, so the picture is assembled again. */
  revision: number;
  hidden: boolean;
  actions: FloatViewActions;
  onPaint: (patch: TerrainPaintPatch) => void;
  onBake: () => void;
  onExportPng: () => void;
  /** Rename and Base & Grid both open the terrain's form. */
  onSettings: () => void;
  onDelete: () => void;
}

const tools: readonly { tool: TerrainTool; label: 'float.terrain.pen' | 'float.terrain.eraser' | 'float.terrain.rect' | 'float.terrain.fill'; Icon: typeof Pencil }[] = [
  { tool: 'pen', label: 'float.terrain.pen', Icon: Pencil },
  { tool: 'eraser', label: 'float.terrain.eraser', Icon: Eraser },
  { tool: 'rect', label: 'float.terrain.rect', Icon: Square },
  { tool: 'fill', label: 'float.terrain.fill', Icon: PaintBucket },
];

/** Puts RGBA pixels onto a canvas at (x, y); `sized` first makes the canvas their size. */
function putRgba(canvas: HTMLCanvasElement, part: { width: number; height: number; rgba: Uint8Array }, x: number, y: number, sized = false): HTMLCanvasElement {
  if (sized) {
    canvas.width = part.width;
    canvas.height = part.height;
  }
  if (part.rgba.length === 0) return canvas;
  const image = new ImageData(part.width, part.height);
  image.data.set(part.rgba.subarray(0, image.data.length));
  canvas.getContext('2d')?.putImageData(image, x, y);
  return canvas;
}

const accentColor = () =>
  (typeof window === 'undefined' ? '' : getComputedStyle(document.documentElement).getPropertyValue('--accent-fill').trim()) || '#3e63dd';

/** A floating view of one terrain: its assembled tiles, painted cell by cell with four tools. */
export function TerrainWindow(props: TerrainWindowProps) {
  const { view, doc, terrain, frameId, revision, hidden, actions } = props;
  const text = useUiText();
  const openMenu = useContextMenu();
  const [tool, setTool] = useState<TerrainTool>('pen');
  const [mode, setModeState] = useState<TerrainPaintMode>(loadTerrainPaintMode);
  const [stroke, setStrokeState] = useState<TerrainStroke | null>(null);
  const [rect, setRectState] = useState<{ from: Cell; to: Cell } | null>(null);
  // The drafts as the pointer left them: several pointer events can arrive before the next render
  // (a busy page), and each must carry on from the one before, the release too.
  const drafts = useRef<{ stroke: TerrainStroke | null; rect: { from: Cell; to: Cell } | null }>({ stroke: null, rect: null });
  const setStroke = (next: TerrainStroke | null) => {
    drafts.current.stroke = next;
    setStrokeState(next);
  };
  const setRect = (next: { from: Cell; to: Cell } | null) => {
    drafts.current.rect = next;
    setRectState(next);
  };
  const [hover, setHover] = useState<Cell | null>(null);
  const setMode = (next: TerrainPaintMode) => {
    setModeState(next);
    saveTerrainPaintMode(next);
  };

  const { cols, rows, tile } = terrain;
  const size = terrainSize(terrain);
  const cssW = size.width * view.zoom;
  const cssH = size.height * view.zoom;
  const ratio = typeof window === 'undefined' ? 1 : window.devicePixelRatio || 1;
  const draftCells = useMemo(
    () => (stroke ? paintTerrainCells(terrain.cells, cols, rows, stroke.order, stroke.on, mode) : terrain.cells),
    [stroke, terrain.cells, cols, rows, mode],
  );
  // The assembled picture, kept between draws: while a stroke is under way only the cells it
  // changes (and their neighbours) are assembled again, so each new cell costs what it touches.
  const pictureRef = useRef<{ canvas: HTMLCanvasElement | null; key: readonly unknown[]; cells: Uint8Array } | null>(null);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    const shown = draftCells === terrain.cells ? terrain : { ...terrain, cells: draftCells };
    const key = [doc, terrain, frameId, revision];
    const last = pictureRef.current;
    let picture: HTMLCanvasElement | null;
    if (last && last.canvas && key.every((part, index) => part === last.key[index])) {
      picture = last.canvas;
      const area = changedTerrainArea(last.cells, draftCells, cols, rows, tile);
      if (area) putRgba(picture, terrainRgba(doc, shown, frameId, area), area.x, area.y);
    } else {
      const whole = terrainRgba(doc, shown, frameId);
      picture = whole.rgba.length === 0 ? null : putRgba(document.createElement('canvas'), whole, 0, 0, true);
    }
    pictureRef.current = { canvas: picture, key, cells: draftCells };
    canvas.width = Math.max(1, Math.round(cssW * ratio));
    canvas.height = Math.max(1, Math.round(cssH * ratio));
    const highlight = rect ?? (hover ? { from: hover, to: hover } : null);
    drawTerrainView(canvas, { picture, cells: draftCells, cols, rows, tile, zoom: view.zoom, ratio, highlight, accent: accentColor() });
  }, [doc, terrain, frameId, revision, draftCells, cols, rows, tile, view.zoom, cssW, cssH, ratio, rect, hover]);

  const cellOf = (event: PointerEvent<HTMLCanvasElement>): Cell | null => {
    const box = event.currentTarget.getBoundingClientRect();
    return cellAtPoint(event.clientX - box.left, event.clientY - box.top, tile, view.zoom, cols, rows);
  };
  const onPointerDown = (event: PointerEvent<HTMLCanvasElement>) => {
    if (event.button !== 0) return;
    const cell = cellOf(event);
    if (!cell) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    if (tool === 'fill') props.onPaint({ fill: cell, on: true });
    else if (tool === 'rect') setRect({ from: cell, to: cell });
    else setStroke(startTerrainStroke(cell, tool === 'pen', cols));
  };
  const onPointerMove = (event: PointerEvent<HTMLCanvasElement>) => {
    const cell = cellOf(event);
    setHover(cell);
    if (cell) carryDrafts(cell);
  };
  /** Carries the rectangle's corner or the stroke on to the cell the pointer reached. */
  const carryDrafts = (cell: Cell) => {
    const { rect: drawnRect, stroke: drawnStroke } = drafts.current;
    if (drawnRect) setRect({ from: drawnRect.from, to: cell });
    else if (drawnStroke) setStroke(extendTerrainStroke(drawnStroke, cell, cols));
  };
  const clearDrafts = () => {
    setRect(null);
    setStroke(null);
  };
  // The release counts where it happens: its last move may not have reached the page before it.
  const finish = (event: PointerEvent<HTMLCanvasElement>) => {
    const cell = cellOf(event);
    if (cell) carryDrafts(cell);
    const { rect: drawnRect, stroke: drawnStroke } = drafts.current;
    if (drawnRect) props.onPaint(rectPatch(drawnRect.from, drawnRect.to, mode));
    if (drawnStroke) props.onPaint(strokePatch(drawnStroke, cols, mode));
    clearDrafts();
  };

  const dragMove = useDragMove(view.x, view.y, actions.move, actions.commitGeometry);
  const resizeHandle = useZoomResize({
    effW: size.width,
    effH: size.height,
    x: view.x,
    y: view.y,
    zoom: view.zoom,
    minZoom: zoomRanges.terrain.min,
    maxZoom: zoomRanges.terrain.max,
    detent: Math.min(0.08, 4 / Math.max(1, size.width, size.height)),
    onZoom: (zoom) => actions.zoom(zoom),
    onMove: actions.move,
    onEnd: actions.commitGeometry,
  });

  const problem = validateTerrain(doc, terrain);
  const baseName = doc.layers.find((layer) => layer.id === terrain.baseLayerId)?.name ?? '?';
  const resetZoom = defaultTerrainViewZoom(size.width, size.height);
  const button = frameStyles.footButton;
  return (
    <FloatWindowFrame
      title={terrain.name}
      ariaLabel={text['float.terrain.windowAria'](terrain.name)}
      barHint={text['float.refBarHint']}
      closeHint={text['float.terrain.closeHint']}
      view={view}
      width={Math.max(168, cssW + 2)}
      hidden={hidden}
      dragMove={dragMove}
      resizeHandle={resizeHandle}
      actions={actions}
      onContextMenu={(event) => {
        event.preventDefault();
        openMenu(event, [
          { label: text['float.pin'], checked: view.pinned, onSelect: actions.togglePin },
          { label: text['float.zoomReset'](resetZoom), disabled: view.zoom === resetZoom, onSelect: () => actions.zoom(resetZoom) },
          { kind: 'separator' },
          { label: text['float.terrain.rename'], onSelect: props.onSettings },
          { label: text['float.terrain.settings'], onSelect: props.onSettings },
          { kind: 'separator' },
          { label: text['float.terrain.bake'], onSelect: props.onBake },
          { label: text['float.terrain.png'], onSelect: props.onExportPng },
          { kind: 'separator' },
          { label: text['float.terrain.delete'], danger: true, onSelect: props.onDelete },
          { label: text['float.closeWindow'], onSelect: actions.close },
        ]);
      }}
      foot={
        <>
          <span>{text['float.terrain.info'](cols, rows, tile)}</span>
          <span>{text['float.terrain.base'](baseName, terrain.baseX, terrain.baseY)}</span>
          <span className={frameStyles.spring} />
          <button type="button" className={button} title={text['float.terrain.bakeHint']} onClick={props.onBake}>
            {text['float.terrain.bake']}
          </button>
          <button type="button" className={button} title={text['float.terrain.pngHint']} onClick={props.onExportPng}>
            {text['float.terrain.png']}
          </button>
        </>
      }
    >
      <div className={styles.tools} role="toolbar">
        {tools.map(({ tool: each, label, Icon }) => (
          <button key={each} type="button" className={button} aria-label={text[label]} title={text[label]} aria-pressed={tool === each} onClick={() => setTool(each)}>
            <Icon size={12} />
          </button>
        ))}
        {(tool === 'pen' || tool === 'rect') && (
          <span role="group" aria-label={text['float.terrain.mode']} title={text['float.terrain.modeHint']}>
            <button type="button" className={button} aria-pressed={mode === 'connect'} title={text['float.terrain.modeConnectHint']} onClick={() => setMode('connect')}>
              {text['float.terrain.modeConnect']}
            </button>
            <button type="button" className={button} aria-pressed={mode === 'path'} title={text['float.terrain.modePathHint']} onClick={() => setMode('path')}>
              {text['float.terrain.modePath']}
            </button>
          </span>
        )}
        {problem !== null && (
          <span className={styles.warning} title={translateTerrainError(problem, text)}>
            <TriangleAlert size={12} /> {text['notice.terrainNoBase']}
          </span>
        )}
      </div>
      <canvas
        ref={canvasRef}
        className={classNames(frameStyles.picture, styles.canvas)}
        style={{ width: cssW, height: cssH }}
        data-terrain-canvas=""
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={finish}
        onPointerCancel={clearDrafts}
        onPointerLeave={() => setHover(null)}
      />
    </FloatWindowFrame>
  );
}
