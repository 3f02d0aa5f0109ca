import { celKey } from '../core/document/cel';
import type { Rect } from '../core/document/rect';
import type { CanvasSize, ClipRow, SnapshotImage } from '../editor/editorSnapshot';
import type { CelCellProps, PartBandCel } from './CelCell';
import { celSpan, partBandMark, spanAnchor } from './celSpans';
import type { TimelineModel } from './timelineModel';
import { frameColumnWidth, layerRowHeight } from './timelineGeometry';

/** Labels need this much room past the anchor's picture before they are drawn. */
const labelInset = 44;
const minLabelWidth = 24;

/** The cel rectangle as the grid highlights it: layers and inclusive frame indices. */
export interface CelRangeView {
  layerIds: ReadonlySet<string>;
  start: number;
  end: number;
}

/** What every cel of one render shares. */
export interface CelViewContext {
  model: TimelineModel;
  cels: ReadonlyMap<string, SnapshotImage | null>;
  celLinks: ReadonlyMap<string, string>;
  layerCrops: ReadonlyMap<string, Rect | null>;
  canvasSize: CanvasSize;
  clips: ReadonlyMap<string, ClipRow>;
  texts: {
    linkedCelTitle: (count: number) => string;
    tweenLockedHint: string;
    tweenStartHint: string;
  };
  activeLayerId: string;
  activeFrameId: string;
  frameOrderTargetId: string | null;
  hasPartHandlers: boolean;
  firstVisible: number;
  range: CelRangeView | null;
  /** The cels a move (not a copy) picks up, dimmed while it lasts. */
  moveSource: { layerId: string; start: number; end: number } | null;
  dropTargets: ReadonlySet<string>;
  replacedKeys: ReadonlySet<string>;
  partDrag: { layerId: string; from: number; to: number } | null;
}

/** The inputs of one ordinary cel: what the grid passes to `CelCell` at display row `row`, column `column`. */
export function celCellView(context: CelViewContext, row: number, column: number, fi: number): CelCellProps | null {
  const { model } = context;
  const layer = model.layerAt(row, fi);
  const frameId = model.frameIds[fi];
  if (!layer || frameId === undefined) return null;
  const key = celKey(layer.id, frameId);
  const image = context.cels.get(key) ?? null;
  const tween = model.tweenPlaces.get(key);
  const linkRun = model.linkRunsOf(layer.id)[fi] ?? null;
  const dragged = context.partDrag?.layerId === layer.id ? context.partDrag : null;
  const span = celSpan(layer, fi, tween, linkRun, dragged);
  const anchor = span !== null && spanAnchor(span, context.firstVisible) === fi;
  const tweenFirst = span?.kind === 'tween' && fi === span.from;
  const tweenLast = span?.kind === 'tween' && fi === span.to;
  const editing = context.frameOrderTargetId !== null;

  let picture: SnapshotImage | null = image;
  let pictureCanvas: CanvasSize | undefined;
  const pictureShown = span === null || anchor || tweenFirst || tweenLast;
  const placement = layer.kind === 'clip' ? layer.placement : undefined;
  let part: PartBandCel | null = null;
  if (span?.kind === 'part' && placement) {
    const clip = context.clips.get(placement.clipId);
    if (anchor && clip?.thumb) {
      picture = clip.thumb;
      pictureCanvas = { width: clip.width, height: clip.height };
    }
    const { hold, seam } = partBandMark(fi - span.from, placement.clipFrames, placement.phase, placement.repeat);
    const labelRoom = (span.to - fi + 1) * frameColumnWidth - labelInset;
    part = {
      hold,
      seam,
      end: fi === span.to,
      label: anchor && labelRoom > minLabelWidth ? { name: placement.clipName, width: labelRoom } : null,
      mismatch: anchor ? placement.durationMismatch : 0,
      gripStart: context.hasPartHandlers && fi === span.from,
      gripEnd: context.hasPartHandlers && fi === span.to,
      grabbable: anchor && context.hasPartHandlers && !editing,
    };
  } else if (span?.kind === 'tween' && anchor && !tweenFirst && !tweenLast && tween) {
    // A derived frame at the anchor stands for the span: it shows the drawing the span starts from.
    picture = context.cels.get(celKey(layer.id, tween.span.frameIds[0])) ?? null;
  }

  const group = context.celLinks.get(key);
  const linked = group === undefined ? 0 : (model.linkGroupSizes.get(group) ?? 0);
  const bandShown = span !== null && !tweenLast;
  const inRange =
    context.range !== null && context.range.layerIds.has(layer.id) && fi >= context.range.start && fi <= context.range.end;
  const source = context.moveSource;
  const isActive = layer.id === context.activeLayerId && frameId === context.activeFrameId;
  let title: string | undefined;
  if (tween) title = tween.idx === 0 ? context.texts.tweenStartHint : context.texts.tweenLockedHint;
  else if (linked > 0) title = context.texts.linkedCelTitle(linked);

  return {
    layerId: layer.id,
    frameId,
    fi,
    row,
    left: column * frameColumnWidth,
    top: row * layerRowHeight,
    picture: pictureShown ? picture : null,
    pictureShown,
    crop: context.layerCrops.get(layer.id) ?? null,
    canvasSize: context.canvasSize,
    pictureCanvas,
    emptyMark: span === null && layer.kind !== 'clip' && image === null,
    band: bandShown ? span.kind : null,
    bandFromLeft: span !== null && fi > span.from,
    bandToRight: span !== null && fi < span.to,
    part,
    tweenMark: span?.kind !== 'tween' ? null : tweenLast ? 'last' : tweenFirst ? 'first' : anchor ? 'anchor' : 'inner',
    linkStop: span?.kind === 'link' && fi === span.to,
    lonelyLink: linked > 0 && span === null,
    title,
    active: isActive,
    firstColumn: column === 0,
    cross: !isActive && (layer.id === context.activeLayerId || frameId === context.activeFrameId),
    inRange,
    rangeGrab: inRange && context.range?.layerIds.size === 1,
    hidden: !layer.visible,
    derived: tween !== undefined && tween.idx > 0 && !anchor,
    clipLayer: layer.kind === 'clip',
    moveSource: source !== null && source.layerId === layer.id && fi >= source.start && fi <= source.end,
    dropTarget: context.dropTargets.has(key),
    replaced: context.replacedKeys.has(key),
    editedFrame: frameId === context.frameOrderTargetId,
  };
}
