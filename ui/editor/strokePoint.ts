import { celKey, ensureCel, getCel } from '../core/document/cel';
import { beforeImageWrite, noteImageWrite } from '../core/document/imageWrites';
import { findLayer } from '../core/document/layerTree';
import type { Point } from '../core/document/point';
import { linePixels } from '../core/raster/linePixels';
import { symmetryGroup } from '../core/raster/symmetryGroup';
import { wrapsX, wrapsY } from '../core/raster/tileMode';
import type { EditingContext } from './editingContext';
import { paintRefusal } from './editRefusals';
import { PixelWriteLog } from './pixelWriteLog';
import { paintStamps } from './strokePainter';
import { resolveStrokeInk } from './strokeInk';

/** How a point is painted: erase writes slot 0, alt turns the shade ink the other way, flush skips the pixel-perfect filter. */
export interface StrokePointFlags {
  erase: boolean;
  alt: boolean;
  flush: boolean;
}

/** The points one call paints: the line on from the stroke's last point, or the point alone. */
function pointsOnFrom(last: Point | null, x: number, y: number): Point[] {
  if (!last || (last.x === x && last.y === y)) return [{ x, y }];
  return linePixels(last.x, last.y, x, y).slice(1);
}

/**
 * Paints one brush stamp of the current tool at (x, y), or, in an open
 * stroke, the line to it from the stroke's last point, into the active cel.
 * Off the canvas on an axis that does not wrap, or on a refused or hidden
 * layer, nothing happens (the refusal was reported when the stroke opened).
 * In a stroke the pixels join the stroke's step; alone, the call records its
 * own step.
 */
export function paintStrokePoint(context: EditingContext, x: number, y: number, flags: StrokePointFlags): void {
  const { document, state, currentTool, preferences } = context;
  const { stroke } = state;
  // A stroke keeps to the cel it was opened on.
  const layerId = stroke?.layerId ?? context.activeLayerId;
  const frameId = stroke?.frameId ?? context.activeFrameId;
  const { width, height } = document;
  const tile = document.tile ?? null;
  if (!Number.isInteger(x) || !Number.isInteger(y)) return;
  if ((x < 0 || x >= width) && !wrapsX(tile)) return;
  if ((y < 0 || y >= height) && !wrapsY(tile)) return;
  if (paintRefusal(document, layerId, frameId) !== null) return;
  const { fg, bg } = context.paintColors();
  const ink = resolveStrokeInk(document, {
    tool: currentTool,
    erase: flags.erase,
    alt: flags.alt,
    fg,
    bg,
    activeRampId: state.activeRampId,
    preferences,
  });
  if (!ink) return;

  let points = pointsOnFrom(stroke?.last ?? null, x, y);
  if (stroke) {
    const continuesLine = stroke.line;
    stroke.last = { x, y };
    stroke.line = false;
    if (currentTool === 'pen' && preferences.pixelPerfect && !flags.flush && !continuesLine) {
      points = points.map((point) => stroke.filter.feed(point)).filter((point) => point !== null);
      stroke.pendingErase = flags.erase;
      stroke.pendingAlt = flags.alt;
    }
  }
  if (points.length === 0) return;

  const existing = getCel(document, layerId, frameId);
  const cel = existing ?? ensureCel(document, layerId, frameId);
  const log = stroke?.log ?? new PixelWriteLog(width, height);
  beforeImageWrite(cel.pixels);
  const report = paintStamps(
    {
      pixels: cel.pixels,
      width,
      height,
      palette: document.palette,
      tile,
      group: symmetryGroup(document.symmetry),
      mask: context.selectionMask()?.mask ?? null,
      alphaLocked: findLayer(document, layerId)?.alphaLocked === true,
      log,
    },
    points,
    ink,
  );
  if (stroke && ink.paint.kind === 'shade') {
    const seen = stroke.shade;
    stroke.shade = {
      toLight: ink.paint.toLight,
      sawRamp: report.sawRamp || seen?.sawRamp === true,
      sawOutside: report.sawOutside || seen?.sawOutside === true,
    };
  }
  if (stroke && report.paletteFull) stroke.blendPaletteFull = true;
  if (!report.changed) {
    // Outside a stroke nothing will record this cel: one made for nothing goes at once.
    if (!stroke && !existing) document.cels.delete(celKey(layerId, frameId));
    return;
  }
  noteImageWrite(cel.pixels);
  if (stroke) {
    context.showStrokePixels();
    return;
  }
  const { indices, before, after } = log.changes(cel.pixels);
  const created = existing ? undefined : { imageId: cel.imageId, pixels: cel.pixels };
  if (indices.length > 0) context.recordPixels(layerId, frameId, indices, before, after, created);
  else if (created) document.cels.delete(celKey(layerId, frameId));
}
