import type { TileMode } from '../core/document/document';
import { roundHalfUp } from '../core/raster/roundHalfUp';
import { wrapsX, wrapsY } from '../core/raster/tileMode';
import type { ResizeEdge } from './resizeEdges';
import { minViewBox } from './floatWindowModel';

/** The sizes a preview draws with, in CSS pixels. */
export interface PreviewLayout {
  /** Copies of the picture along each axis: 3 where the tile mode wraps, else 1. */
  rx: number;
  ry: number;
  /** The content at the zoom, after rotation. */
  dw: number;
  dh: number;
  /** The view box. */
  bw: number;
  bh: number;
  /** The pan in use, within its limits. */
  panX: number;
  panY: number;
  pannable: boolean;
}

/** How many copies a tiled view repeats along each axis; one each when not tiled. */
export function tileRepeats(tile: TileMode | undefined, tiled: boolean | undefined): { rx: number; ry: number } {
  const on = tile !== undefined && tiled !== false;
  return { rx: on && wrapsX(tile) ? 3 : 1, ry: on && wrapsY(tile) ? 3 : 1 };
}

/**
 * A preview's layout: the content's size at the zoom (turned when rot is odd), the view box (its own
 * size, else the content's, at least 32), and the pan held so that the content can be pushed at most
 * its overflow plus a quarter of the box beyond the box's edge.
 */
export function previewLayout(input: {
  width: number;
  height: number;
  rx: number;
  ry: number;
  zoom: number;
  rot: number;
  viewW?: number;
  viewH?: number;
  panX?: number;
  panY?: number;
}): PreviewLayout {
  const { rx, ry, zoom } = input;
  const turned = input.rot % 2 === 1;
  const contentW = input.width * rx;
  const contentH = input.height * ry;
  const dw = (turned ? contentH : contentW) * zoom;
  const dh = (turned ? contentW : contentH) * zoom;
  const bw = Math.max(minViewBox, roundHalfUp(input.viewW ?? dw));
  const bh = Math.max(minViewBox, roundHalfUp(input.viewH ?? dh));
  const limit = (overflowSide: number, box: number) => {
    const overflow = Math.max(0, (overflowSide - box) / 2);
    return overflow > 0 ? overflow + roundHalfUp(box * 0.25) : 0;
  };
  const lx = limit(dw, bw);
  const ly = limit(dh, bh);
  const clamp = (value: number, l: number) => Math.min(l, Math.max(-l, value));
  return { rx, ry, dw, dh, bw, bh, panX: clamp(input.panX ?? 0, lx), panY: clamp(input.panY ?? 0, ly), pannable: lx > 0 || ly > 0 };
}

/**
 * The content pixel under a point given relative to the view box's centre minus the pan: the flips
 * and the rotation undone, the zoom divided out, the content's half size added, floored.
 */
export function viewPointToContent(
  px: number,
  py: number,
  view: { rot: number; flipH: boolean; flipV: boolean; zoom: number },
  contentW: number,
  contentH: number,
): { x: number; y: number } {
  let x = view.flipH ? -px : px;
  let y = view.flipV ? -py : py;
  if (view.rot === 1) [x, y] = [y, -x];
  else if (view.rot === 2) [x, y] = [-x, -y];
  else if (view.rot === 3) [x, y] = [-y, x];
  return { x: Math.floor(x / view.zoom + contentW / 2), y: Math.floor(y / view.zoom + contentH / 2) };
}

/** The zoom a window whose size follows its zoom takes while one of its edges is dragged. */
export function zoomForEdgeDrag(input: {
  edge: ResizeEdge;
  dx: number;
  dy: number;
  effW: number;
  effH: number;
  zoom0: number;
  minZoom: number;
  maxZoom: number;
  detent: number;
}): number {
  const { edge, dx, dy, effW, effH, zoom0 } = input;
  const sx = edge.includes('e') ? 1 : edge.includes('w') ? -1 : 0;
  const sy = edge.includes('s') ? 1 : edge.includes('n') ? -1 : 0;
  const horizontal = (effW * zoom0 + sx * dx) / effW;
  const vertical = (effH * zoom0 + sy * dy) / effH;
  let zoom: number;
  if (sx !== 0 && sy !== 0) zoom = Math.abs(dx) >= Math.abs(dy) ? horizontal : vertical;
  else zoom = sx !== 0 ? horizontal : vertical;
  zoom = Math.min(input.maxZoom, Math.max(input.minZoom, zoom));
  const nearest = Math.round(zoom);
  if (nearest >= 1 && Math.abs(zoom - nearest) < input.detent) zoom = nearest;
  return zoom;
}

/**
 * The view box and pan that frame a slice in a preview: the box the slice's size at the zoom (at
 * least 32 a side), the pan the slice centre's offset from the document centre turned into the
 * view's orientation and negated, so the slice sits in the middle.
 */
export function sliceFit(
  slice: { x: number; y: number; w: number; h: number },
  doc: { width: number; height: number },
  view: { zoom: number; rot: number; flipH: boolean; flipV: boolean },
): { w: number; h: number; panX: number; panY: number } {
  const { zoom } = view;
  const dx = (slice.x + slice.w / 2 - doc.width / 2) * zoom;
  const dy = (slice.y + slice.h / 2 - doc.height / 2) * zoom;
  let [x, y] = [dx, dy];
  if (view.rot === 1) [x, y] = [-dy, dx];
  else if (view.rot === 2) [x, y] = [-dx, -dy];
  else if (view.rot === 3) [x, y] = [dy, -dx];
  if (view.flipH) x = -x;
  if (view.flipV) y = -y;
  return {
    w: Math.max(minViewBox, roundHalfUp(slice.w * zoom)),
    h: Math.max(minViewBox, roundHalfUp(slice.h * zoom)),
    panX: -x + 0,
    panY: -y + 0,
  };
}
