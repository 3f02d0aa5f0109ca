import { formatHexColor } from '../core/document/color';
import { celsOpaqueBounds } from '../core/document/pixelBounds';
import type { Point } from '../core/document/point';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import type { Op } from '../core/ops/op';
import type { OpResult } from '../core/ops/opResult';
import type { MirrorHalfDirection } from '../core/raster/mirrorHalf';
import { celsForFlip } from './celsForFlip';
import type { EditingContext } from './editingContext';
import { paintRefusal } from './editRefusals';
import { isoFaceSlots } from './isoFaces';
import { shapeTools } from './toolTables';

/** What the text tool stamps. */
export interface TextStamp {
  text: string;
  font: string;
  scale: number;
  letterSpacing: number;
  lineHeight?: number;
}

/** An iso solid as the iso tool asks for it; the op checks the fields. */
export interface IsoShapeRequest {
  shape: string;
  x: number;
  y: number;
  size: unknown;
  ratio: readonly number[];
  chamfer: number;
}

/** The result of a flip: the op's error or null, and how many pixels moved. */
export interface FlipOutcome {
  error: string | null;
  changed: number;
}

/**
 * The drawing actions that run one named op on the active cel (fill, text,
 * shapes, polygons, iso solids, gradients, clearing, mirroring, flipping)
 * and the canvas-size actions. Each builds the op from the editor's state:
 * the active cel, the colours as painting writes them, the selection as the
 * mask, the symmetry and the tile mode.
 */
export class DrawingActions {
  constructor(private readonly context: EditingContext) {}

  /** Fills the region under (x, y) with the current colour. */
  fill(x: number, y: number): void {
    const { preferences } = this.context;
    this.paint({
      op: 'fill',
      x,
      y,
      color: this.context.paintColors().fg,
      ...this.maskParam(),
      sampleAllLayers: preferences.fillSampleAllLayers,
      ...this.mirrorParams(),
      ...this.ditherParam(preferences.inks.inks.fill),
    });
  }

  /** Stamps a line of text in a bitmap font with its top-left at (x, y). */
  stampText(x: number, y: number, stamp: TextStamp): void {
    if (stamp.text === '') return;
    const { text, font, scale, letterSpacing, lineHeight } = stamp;
    this.paint({
      op: 'drawText',
      text,
      font,
      x,
      y,
      scale,
      letterSpacing,
      ...(lineHeight === undefined ? {} : { lineHeight }),
      color: this.context.paintColors().fg,
      ...this.maskParam(),
    });
  }

  /** A line, rectangle or ellipse of the current shape tool (a polyline draws one segment); other tools draw nothing. */
  drawShape(x0: number, y0: number, x1: number, y1: number, iso?: readonly number[]): void {
    const { currentTool, preferences } = this.context;
    const shapeTool = currentTool === 'polyline' ? { shape: 'line' as const } : shapeTools.get(currentTool);
    if (!shapeTool) return;
    const filled = shapeTool.filled === true;
    const { fg, bg } = this.context.paintColors();
    this.paint({
      op: 'drawShape',
      shape: shapeTool.shape,
      x0,
      y0,
      x1,
      y1,
      filled,
      color: fg,
      ...(filled && preferences.shapeOutline ? { outline: bg } : {}),
      ...(iso === undefined ? {} : { iso }),
      ...this.mirrorParams(),
      ...(filled ? this.ditherParam(preferences.inks.inks.shape) : {}),
    });
  }

  drawPolygon(points: readonly Point[], filled = true): void {
    if (points.length === 0) return;
    this.paint({ op: 'drawPolygon', points, filled, color: this.context.paintColors().fg, ...this.mirrorParams() });
  }

  /** An iso solid shaded with the ramp of the current colour; without one it is drawn flat and says so. */
  drawIsoShape(request: IsoShapeRequest): void {
    const { document, preferences } = this.context;
    const { fg, bg } = this.context.paintColors();
    const slots = isoFaceSlots(document, fg);
    const base = (slot: number) => formatHexColor(document.palette.colors[slot]);
    const { shape, x, y, size, ratio, chamfer } = request;
    const result = this.paint({
      op: 'drawIsoShape',
      shape,
      x,
      y,
      size,
      ratio,
      ...(slots ? { faces: { top: base(slots.top), left: base(slots.left), right: base(slots.right) } } : {}),
      ...(slots && preferences.isoShapeEdges ? { edges: bg } : {}),
      ...(chamfer !== 0 ? { chamfer } : {}),
      color: fg,
    });
    if (!slots && result?.ok && result.changed > 0) this.context.moveFeedback('isoNoRamp');
  }

  /** A linear gradient from the colours, or along the active ramp when the options ask for it and it holds two slots. */
  drawGradient(x0: number, y0: number, x1: number, y1: number): void {
    const { document, state, preferences } = this.context;
    const { source, bands, reverse } = preferences.gradientOpts;
    const ramp = document.ramps.find((candidate) => candidate.id === state.activeRampId);
    const { fg, bg } = this.context.paintColors();
    const gradientSource =
      source === 'ramp' && ramp && ramp.indices.length >= 2
        ? { kind: 'ramp', rampId: ramp.id, ...(reverse ? { reverse: true } : {}) }
        : { kind: 'colors', fg: reverse ? bg : fg, bg: reverse ? fg : bg };
    this.paint({
      op: 'drawGradient',
      shape: 'linear',
      from: { x: x0, y: y0 },
      to: { x: x1, y: y1 },
      source: gradientSource,
      ...(bands ? { bands: true } : {}),
      ...this.maskParam(),
    });
  }

  /** Empties the active cel. */
  clearCanvas(): void {
    this.context.runOp({ op: 'clearLayer', ...this.activeCel() });
  }

  mirrorHalf(direction: MirrorHalfDirection): OpResult {
    return this.context.runOp({ op: 'mirrorHalf', ...this.activeCel(), direction, ...this.symmetryParam() });
  }

  /**
   * Flips the active cel within the selection, or, given cels, every cel of
   * those layers and frames in one step that flips all of them or none.
   */
  flipPixels(axis: 'x' | 'y', cels?: { layerIds: readonly string[]; frameIds: readonly string[] }): FlipOutcome {
    const { context } = this;
    if (!cels) {
      const result = context.runOp({ op: 'flipPixels', ...this.activeCel(), axis, ...this.maskParam() });
      return result.ok ? { error: null, changed: result.changed } : { error: result.error, changed: 0 };
    }
    const ops = celsForFlip(context.document, cels.layerIds, cels.frameIds).map((cel) => ({ op: 'flipPixels', ...cel, axis }));
    if (ops.length === 0) return { error: null, changed: 0 };
    context.endStroke();
    const outcome = applyOpsTransaction(context.history, ops);
    if (!outcome.ok) return { error: outcome.error, changed: 0 };
    context.refresh();
    return { error: null, changed: outcome.results.reduce((sum, result) => sum + Number(result.changed), 0) };
  }

  /** Resizes every cel; a lifted move is put back first, and the selection and floating pixels end with the old size. */
  resizeCanvas(width: number, height: number, offsetX = 0, offsetY = 0): void {
    const { context } = this;
    context.foldMoveSession();
    const result = context.runOp({ op: 'resizeCanvas', width, height, offsetX, offsetY });
    if (!result.ok) return;
    context.state.selection = null;
    context.state.floating = null;
    context.notify();
  }

  /** Crops the canvas to the pixels of all cels; false when every cel is empty. */
  trimCanvas(): boolean {
    const { width, height, cels } = this.context.document;
    const bounds = celsOpaqueBounds(cels.values(), width, height);
    if (!bounds) return false;
    this.resizeCanvas(bounds.w, bounds.h, -bounds.x, -bounds.y);
    return true;
  }

  /** Moves the content of all cels to the middle of the canvas; false when every cel is empty. */
  centerContent(): boolean {
    const { width, height, cels } = this.context.document;
    const bounds = celsOpaqueBounds(cels.values(), width, height);
    if (!bounds) return false;
    const offsetX = Math.floor((width - bounds.w) / 2) - bounds.x;
    const offsetY = Math.floor((height - bounds.h) / 2) - bounds.y;
    if (offsetX !== 0 || offsetY !== 0) this.resizeCanvas(width, height, offsetX, offsetY);
    return true;
  }

  /** Crops the canvas to the selected pixels; false when none lies on the canvas. */
  cropToSelection(): boolean {
    const bounds = this.context.selectionMask()?.bounds;
    if (!bounds) return false;
    this.resizeCanvas(bounds.w, bounds.h, -bounds.x, -bounds.y);
    return true;
  }

  /**
   * Runs a drawing op on the active cel unless the cel is refused, which is
   * reported instead; the answer is the op's result, or null when refused.
   */
  private paint(fields: Op): OpResult | null {
    const { context } = this;
    const { layerId, frameId } = this.activeCel();
    const refusal = paintRefusal(context.document, layerId, frameId);
    if (refusal !== null) {
      context.moveFeedback(refusal);
      return null;
    }
    return context.runDrawingOp({ ...fields, layerId, frameId });
  }

  private activeCel(): { layerId: string; frameId: string } {
    return { layerId: this.context.activeLayerId, frameId: this.context.activeFrameId };
  }

  /** The selection's pixels as the op's mask, or nothing without a selection on the canvas. */
  private maskParam(): { mask?: { points: Point[] } } {
    const view = this.context.selectionMask();
    return view ? { mask: { points: view.points } } : {};
  }

  private symmetryParam(): { symmetry?: object } {
    const { symmetry } = this.context.document;
    return symmetry ? { symmetry } : {};
  }

  private mirrorParams(): { symmetry?: object; wrap?: string } {
    const { tile } = this.context.document;
    return { ...this.symmetryParam(), ...(tile ? { wrap: tile } : {}) };
  }

  /** The two-colour pattern when the tool group's ink is dither. */
  private ditherParam(ink: string): { dither?: { pattern: string; bg: string } } {
    if (ink !== 'dither') return {};
    const { pattern, ditherBg } = this.context.preferences.inks;
    return { dither: { pattern, bg: ditherBg === 'bg' ? this.context.paintColors().bg : 'transparent' } };
  }
}

/** The drawing and canvas actions as the editor offers them. */
export const drawingMembers = [
  'fill',
  'stampText',
  'drawShape',
  'drawPolygon',
  'drawIsoShape',
  'drawGradient',
  'clearCanvas',
  'mirrorHalf',
  'flipPixels',
  'resizeCanvas',
  'trimCanvas',
  'centerContent',
  'cropToSelection',
] as const satisfies readonly (keyof DrawingActions)[];
