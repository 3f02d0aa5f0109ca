import type { Point } from '../core/document/point';
import { isoRatios, type IsoShapeKind } from '../core/raster/normalizeIsoShape';
import { roundHalfUp } from '../core/raster/roundHalfUp';

/** The supported iso ratio [width, height] equal to the given one, or null when the tool cannot draw it. */
export function isoRatioFor(ratioW: number, ratioH: number): readonly [number, number] | null {
  return isoRatios.find(([w, h]) => w === ratioW && h === ratioH) ?? null;
}

/** How many units a dragged iso base reaches along its two sides. */
export interface IsoBlockExtent {
  /** Up and to the right. */
  a: number;
  /** Up and to the left. */
  b: number;
}

/**
 * The base of a solid dragged `dx`, `dy` cells away from its front corner: dragging up and to the
 * right grows side a, up and to the left side b; each side is at least one unit.
 */
export function isoBlockExtent(unit: number, dx: number, dy: number): IsoBlockExtent {
  return {
    a: Math.max(1, roundHalfUp((-dy + dx / unit) / 2)),
    b: Math.max(1, roundHalfUp((-dy - dx / unit) / 2)),
  };
}

export type IsoSolidSize = { w: number; d: number; h: number } | { dia: number; h: number };

/** The size of a solid from its dragged base and its height: a box, or a round solid as wide as its longer side. */
export function isoSolidSize(kind: IsoShapeKind, unit: number, extent: IsoBlockExtent, height: number): IsoSolidSize {
  if (kind === 'cube') return { w: extent.a * unit, d: extent.b * unit, h: height };
  return { dia: 2 * unit * Math.max(extent.a, extent.b), h: height };
}

/**
 * The chamfer a cube can take, in whole units, no deeper than leaves a unit of its shorter side
 * standing; null when nothing would be cut.
 */
export function isoCubeChamfer(unit: number, size: { w: number; d: number }, chamfer: number): number | null {
  const requested = Math.max(0, Math.floor(chamfer / unit));
  const room = Math.max(0, Math.floor((Math.min(size.w, size.d) - unit) / (2 * unit)));
  const cut = Math.min(requested, room) * unit;
  return cut > 0 ? cut : null;
}

/** The vertex of the iso guide's diamonds nearest to (x, y); the point itself when the diamonds have no size. */
export function snapToIsoLattice(x: number, y: number, tileW: number, ratioW: number, ratioH: number): Point {
  const hw = tileW / 2;
  const hh = (tileW * ratioH) / ratioW / 2;
  if (!(hw > 0 && hh > 0)) return { x, y };
  const s = roundHalfUp((x / hw + y / hh) / 2);
  const t = roundHalfUp((y / hh - x / hw) / 2);
  return { x: roundHalfUp((s - t) * hw), y: roundHalfUp((s + t) * hh) };
}

/** The iso solid a drag describes, as the drawing op takes it. */
export interface IsoSolidSpec {
  shape: IsoShapeKind;
  x: number;
  y: number;
  size: IsoSolidSize;
  ratio: [number, number];
  chamfer?: number;
}

/**
 * The solid of a drag from its front corner (`anchor`) to `cursor`, standing `height` high (one
 * while the base is still dragged), in a supported ratio.
 */
export function isoSolidSpec(
  kind: IsoShapeKind,
  drag: { anchor: Point; cursor: Point; height: number | null },
  ratio: readonly [number, number],
  chamfer: number,
): IsoSolidSpec {
  const unit = ratio[0];
  const extent = isoBlockExtent(unit, drag.cursor.x - drag.anchor.x, drag.cursor.y - drag.anchor.y);
  const size = isoSolidSize(kind, unit, extent, drag.height ?? 1);
  const spec: IsoSolidSpec = { shape: kind, x: drag.anchor.x, y: drag.anchor.y, size, ratio: [ratio[0], ratio[1]] };
  if ('w' in size) {
    const cut = isoCubeChamfer(unit, size, chamfer);
    if (cut !== null) spec.chamfer = cut;
  }
  return spec;
}
