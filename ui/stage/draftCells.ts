import type { HexColor } from '../core/document/color';
import type { Symmetry, TileMode } from '../core/document/document';
import type { Rect } from '../core/document/rect';
import { ditherTileHit, type DitherTile } from '../core/raster/ditherPatterns';
import { isoLinePixels } from '../core/raster/isoLinePixels';
import type { IsoFace } from '../core/raster/isoPixel';
import { isoShapePixels } from '../core/raster/isoShapePixels';
import { mirrorPoints } from '../core/raster/mirrorPoints';
import { normalizeIsoShape, type IsoShapeKind } from '../core/raster/normalizeIsoShape';
import { polygonPixels } from '../core/raster/polygonPixels';
import { shapePixels } from '../core/raster/shapePixels';
import { symmetryGroup } from '../core/raster/symmetryGroup';
import { wrappedPixelIndex } from '../core/raster/tileWrap';
import { shapeTools } from '../editor/toolTables';
import type { IsoFaces } from '../editor/isoFaces';
import { constrainedSegment, type IsoSnapRule } from './constrainedSegment';
import { isoRatioFor, isoSolidSpec } from './isoSolidGeometry';
import type { IsoDraft, LassoDraft, PolylineDraft, ShapeDraft } from './toolDrafts';

/** A cell a draft paints, and its colour. */
export interface DraftCell {
  x: number;
  y: number;
  color: HexColor;
}

/** A filled shape drawn in a two-colour pattern: the current colour where the tile covers, else `bg`. */
export interface ShapeDither {
  tile: DitherTile;
  /** "transparent" leaves the uncovered cells out. */
  bg: HexColor;
}

/** What the drafts of the drawing tools need from the document and the tool options. */
export interface DraftInputs {
  width: number;
  height: number;
  currentTool: string;
  /** Null when no colour is set: shape, polyline and iso drafts then show nothing. */
  currentColor: HexColor | null;
  symmetry: Symmetry | null;
  tile: TileMode | null;
  shapeDither: ShapeDither | null;
  /** The background colour traced around a filled shape, or null. */
  shapeOutline: HexColor | null;
  /** Iso snapping of lines while it is on, else null. */
  isoSnap: IsoSnapRule | null;
  isoShapeKind: IsoShapeKind;
  isoFaces: IsoFaces | null;
  isoEdges: HexColor | null;
  isoChamfer: number;
  /** The iso guide's ratio setting, which the iso solid draws with when it can. */
  isoRatio: { ratioW: number; ratioH: number };
}

/**
 * Puts each cell through the tile wrap (cells off an axis that does not wrap are dropped) and
 * through the document's symmetry, as the drawing will.
 */
function placeCells(inputs: DraftInputs, cells: readonly DraftCell[]): DraftCell[] {
  const { width, height, tile } = inputs;
  const group = symmetryGroup(inputs.symmetry);
  const placed: DraftCell[] = [];
  const images = new Int32Array(16);
  for (const cell of cells) {
    const index = wrappedPixelIndex(cell.x, cell.y, width, height, tile);
    if (index < 0) continue;
    const x = index % width;
    const y = (index - x) / width;
    if (!group) {
      placed.push({ x, y, color: cell.color });
      continue;
    }
    const count = mirrorPoints(group, x, y, width, height, images, tile);
    for (let i = 0; i < count; i++) placed.push({ x: images[2 * i], y: images[2 * i + 1], color: cell.color });
  }
  return placed;
}

/** Bounds that may limit the work: only when no wrap or mirror can bring outside cells in. */
function workBounds(inputs: DraftInputs, bounds: Rect): Rect | undefined {
  return inputs.tile || inputs.symmetry ? undefined : bounds;
}

/** The cells of the shape tool's draft in their colours; `bounds` limits what is needed (the view). */
export function shapeDraftCells(inputs: DraftInputs, draft: ShapeDraft, bounds: Rect): DraftCell[] {
  const shapeTool = shapeTools.get(inputs.currentTool);
  const color = inputs.currentColor;
  if (!shapeTool || !color) return [];
  const segment = constrainedSegment(shapeTool.shape, draft.anchor, draft.cursor, draft, inputs.isoSnap);
  const limit = workBounds(inputs, bounds);
  const { x0, y0, x1, y1 } = segment;
  const points = segment.isoPattern
    ? isoLinePixels(x0, y0, x1, y1, segment.isoPattern, limit)
    : shapePixels(shapeTool.shape, x0, y0, x1, y1, shapeTool.filled === true, limit);
  const cells: DraftCell[] = [];
  const dither = shapeTool.filled ? inputs.shapeDither : null;
  for (const p of points) {
    if (!dither || ditherTileHit(dither.tile, p.x, p.y)) cells.push({ ...p, color });
    else if (dither.bg !== 'transparent') cells.push({ ...p, color: dither.bg });
  }
  if (shapeTool.filled && inputs.shapeOutline) {
    const outline = inputs.shapeOutline;
    for (const p of shapePixels(shapeTool.shape, x0, y0, x1, y1, false, limit)) cells.push({ ...p, color: outline });
  }
  return placeCells(inputs, cells);
}

/** The pending polyline segment, snapped as a line is. */
export function polylineDraftCells(inputs: DraftInputs, draft: PolylineDraft, bounds: Rect): DraftCell[] {
  const color = inputs.currentColor;
  if (!color) return [];
  const keys = { constrain: draft.constrain, fromCenter: false };
  const segment = constrainedSegment('line', draft.anchor, draft.cursor, keys, inputs.isoSnap);
  const limit = workBounds(inputs, bounds);
  const { x0, y0, x1, y1 } = segment;
  const points = segment.isoPattern
    ? isoLinePixels(x0, y0, x1, y1, segment.isoPattern, limit)
    : shapePixels('line', x0, y0, x1, y1, false, limit);
  return placeCells(
    inputs,
    points.map((p) => ({ ...p, color })),
  );
}

/**
 * The iso solid as it would be drawn, each pixel in its face's colour: the ramp's faces when the
 * current colour has them (else a wireframe in the current colour), the edge colour on lines when
 * edges are on. Nothing when the ratio cannot be drawn or the solid is refused. No wrap or mirror.
 */
export function isoDraftCells(inputs: DraftInputs, draft: IsoDraft): DraftCell[] {
  const color = inputs.currentColor;
  const ratio = isoRatioFor(inputs.isoRatio.ratioW, inputs.isoRatio.ratioH);
  if (!color || !ratio) return [];
  const faces = inputs.isoFaces;
  const edges = faces !== null && inputs.isoEdges !== null;
  const spec = isoSolidSpec(inputs.isoShapeKind, draft, ratio, inputs.isoChamfer);
  const normalized = normalizeIsoShape({ ...spec, wire: faces === null, edges });
  if (!normalized.ok) return [];
  const faceColor = (face: IsoFace): HexColor => {
    if (face === 'line') return edges ? inputs.isoEdges! : color;
    return faces ? faces[face] : color;
  };
  const bounds = { x: 0, y: 0, w: inputs.width, h: inputs.height };
  return isoShapePixels(normalized.solid, bounds).map((p) => ({ x: p.x, y: p.y, color: faceColor(p.face) }));
}

/**
 * The lasso's vertices, with the segment to the pointer while vertices are clicked or a straight
 * piece is drawn, as the filled polygon; cells off the canvas are left out.
 */
export function lassoDraftCells(inputs: DraftInputs, draft: LassoDraft, color: HexColor): DraftCell[] {
  const vertices = [...draft.points];
  const last = vertices[vertices.length - 1];
  if (last && (draft.clickMode || draft.straight)) {
    const keys = { constrain: draft.constrain, fromCenter: false };
    const end = constrainedSegment('line', last, draft.cursor, keys, null);
    vertices.push({ x: end.x1, y: end.y1 });
  }
  const bounds = { x: 0, y: 0, w: inputs.width, h: inputs.height };
  return polygonPixels(vertices, true, bounds).map((p) => ({ ...p, color }));
}
