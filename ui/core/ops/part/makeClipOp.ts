import { getCel } from '../../document/cel';
import { removeCelsCommand } from '../../document/celCommands';
import { storeCels } from '../../document/celMapEdits';
import type { Clip } from '../../document/clip';
import { addClipCommand } from '../../document/clipCommands';
import { compositeCommand } from '../../document/compositeCommand';
import type { Cel, CelMap, Document, Frame } from '../../document/document';
import { syncFrameLayerOrdersCommand } from '../../document/frameLayerOrderCommands';
import type { Layer } from '../../document/layer';
import { descendantLayers, findLayer } from '../../document/layerTree';
import { celsUnderNewIds, freshIds, layersUnderNewIds } from '../../document/partRecordCopies';
import type { Rect } from '../../document/rect';
import { newId } from '../../document/recordId';
import { resizePixels } from '../../document/resizePixels';
import { setLayersCommand } from '../../document/snapshotCommands';
import { indexAfterSubtree } from '../layer/layerInsertIndex';
import { layerSubtree } from '../layer/layerSubtree';
import { removeTweensOnLayers } from '../layer/removeTweensOnLayers';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { makeClipRefusal } from './makeClipChecks';
import { makeClipPaper } from './makeClipPaper';
import { checkPartName } from './partName';

/** The selected layers in layer-list order, or the message that refuses the list. */
function selectedLayers(document: Document, layerIds: unknown): Layer[] | string {
  if (!Array.isArray(layerIds) || layerIds.length === 0) return 'makeClip needs at least 1 layerId';
  if (new Set(layerIds).size !== layerIds.length) return 'duplicate layer in selection';
  for (const id of layerIds) {
    if (typeof id !== 'string' || !findLayer(document, id)) return `unknown layer: ${plainValueText(id)}`;
  }
  const selected = document.layers.filter((layer) => layerIds.includes(layer.id));
  if (selected.some((layer) => layer.parentId !== selected[0].parentId)) {
    return 'can only make a part of layers at the same level';
  }
  return selected;
}

/** The frames from the lower to the higher end, or the message naming the missing end. */
function rangeFrames(document: Document, op: Op): Frame[] | string {
  const fromFrameId = opField(op, 'fromFrameId');
  const toFrameId = opField(op, 'toFrameId');
  const from = document.frames.findIndex((frame) => frame.id === fromFrameId);
  const to = document.frames.findIndex((frame) => frame.id === toFrameId);
  if (from < 0) return `unknown frame: ${plainValueText(fromFrameId)}`;
  if (to < 0) return `unknown frame: ${plainValueText(toFrameId)}`;
  return document.frames.slice(Math.min(from, to), Math.max(from, to) + 1);
}

/** The part made of the moved layers over the range, cut to the paper. */
function buildPart(
  document: Document,
  moved: readonly Layer[],
  range: readonly Frame[],
  paper: Rect,
  name: string,
  commonParentId: string | undefined,
): Clip {
  const layerIds = freshIds(moved, 'layer');
  const frameIds = freshIds(range, 'frame');
  const layers = layersUnderNewIds(moved, layerIds, frameIds, -paper.x, -paper.y);
  for (const layer of layers) if (layer.parentId === commonParentId) delete layer.parentId;
  const sourceCels: Cel[] = [];
  for (const layer of moved) {
    if (layer.kind !== undefined) continue;
    for (const frame of range) {
      const cel = getCel(document, layer.id, frame.id);
      if (cel) sourceCels.push(cel);
    }
  }
  const cut = (pixels: Uint8Array) =>
    resizePixels(pixels, document.width, document.height, paper.w, paper.h, -paper.x, -paper.y);
  const cels: CelMap = new Map();
  storeCels(cels, celsUnderNewIds(sourceCels, layerIds, frameIds, cut));
  return {
    id: newId('clip'),
    name,
    width: paper.w,
    height: paper.h,
    frames: range.map((frame) => ({ id: frameIds.get(frame.id)!, durationMs: frame.durationMs })),
    layers,
    cels,
  };
}

/**
 * The moved layers that stay on the stage: image layers with a cel outside
 * the range, and the groups that hold one of them.
 */
function layersThatStay(document: Document, moved: readonly Layer[], rangeIds: ReadonlySet<string>): Set<string> {
  const staying = new Set<string>();
  for (const layer of moved) {
    if (layer.kind !== undefined) continue;
    const hasCelOutside = document.frames.some(
      (frame) => !rangeIds.has(frame.id) && getCel(document, layer.id, frame.id) !== undefined,
    );
    if (hasCelOutside) staying.add(layer.id);
  }
  for (const layer of moved) {
    if (layer.kind === 'group' && descendantLayers(document, layer.id).some((inner) => staying.has(inner.id))) {
      staying.add(layer.id);
    }
  }
  return staying;
}

/**
 * Cuts same-level layers over a frame range into a new part and puts one
 * placement of it in their place, so the picture stays as it was.
 */
export function makeClipOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const selected = selectedLayers(document, opField(op, 'layerIds'));
  if (typeof selected === 'string') return opFailure(selected);
  const range = rangeFrames(document, op);
  if (typeof range === 'string') return opFailure(range);
  const topmost = selected[selected.length - 1];
  const name = checkPartName(document.clips, opField(op, 'name'), topmost.name);
  if (typeof name === 'string') return opFailure(name);

  const moved = selected.flatMap((layer) => layerSubtree(document, layer));
  const rangeIds = range.map((frame) => frame.id);
  const inRange = new Set(rangeIds);
  const refusal = makeClipRefusal(document, moved, inRange);
  if (refusal !== null) return opFailure(refusal);
  const paper = makeClipPaper(document, moved, rangeIds);
  if (!paper) return opFailure('nothing to make a part of: the selection has no pixels in that frame range');

  const commonParentId = selected[0].parentId;
  const clip = buildPart(document, moved, range, paper, name.name, commonParentId);
  const placementLayer: Layer = {
    id: newId('layer'),
    name: clip.name,
    visible: true,
    opacity: 1,
    kind: 'clip',
    placement: {
      clipId: clip.id,
      fromFrameId: range[0].id,
      toFrameId: range[range.length - 1].id,
      phase: 0,
      repeat: 'loop',
      x: paper.x,
      y: paper.y,
      easing: 'linear',
    },
  };
  if (topmost.label !== undefined) placementLayer.label = topmost.label;
  if (commonParentId !== undefined) placementLayer.parentId = commonParentId;

  const staying = layersThatStay(document, moved, inRange);
  const leaving = new Set(moved.filter((layer) => !staying.has(layer.id)).map((layer) => layer.id));
  const withPlacement = document.layers.slice();
  withPlacement.splice(indexAfterSubtree(document, topmost), 0, placementLayer);
  const after = withPlacement.filter((layer) => !leaving.has(layer.id));
  const removedCels = moved.flatMap((layer) =>
    layer.kind === undefined ? rangeIds.flatMap((frameId) => getCel(document, layer.id, frameId) ?? []) : [],
  );

  target.apply(
    compositeCommand(
      [
        ...removeTweensOnLayers(document, new Set(moved.map((layer) => layer.id))),
        addClipCommand(clip),
        setLayersCommand(document.layers, after, 'makeClip'),
        removeCelsCommand(removedCels),
        syncFrameLayerOrdersCommand(),
      ],
      'makeClip',
    ),
  );
  return { ok: true, changed: 0, layerId: placementLayer.id, clipId: clip.id };
}
