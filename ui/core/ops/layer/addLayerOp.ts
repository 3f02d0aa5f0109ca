import type { Placement } from '../../document/clip';
import { createsClipCycle } from '../../document/clipGraph';
import type { Layer } from '../../document/layer';
import { addLayerCommand } from '../../document/layerCommands';
import { findLayer } from '../../document/layerTree';
import { newId } from '../../document/recordId';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { indexAfterSubtree } from './layerInsertIndex';
import { isOpFailure, optionalTextParam } from './layerParams';

const absent = (value: unknown): boolean => value === undefined || value === null;

/**
 * Adds an image layer, a group or a placement of a part, at the top of the
 * root or of the given group. No cels are made.
 */
export function addLayerOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const parentId = opField(op, 'parentId');
  let parent: Layer | undefined;
  if (!absent(parentId)) {
    parent = typeof parentId === 'string' ? findLayer(document, parentId) : undefined;
    if (!parent) return opFailure(`unknown parent: ${plainValueText(parentId)}`);
    if (parent.kind !== 'group') return opFailure(`parent is not a group: ${parent.id}`);
  }

  const kind = opField(op, 'kind');
  const clipId = opField(op, 'clipId');
  let placement: Placement | undefined;
  let partName: string | undefined;
  if (kind === 'clip') {
    if (absent(clipId)) {
      return opFailure("addLayer kind:'clip' needs clipId \u2014 the part to place (ulo_describe.clips[].id)");
    }
    const clip = document.clips.find((candidate) => candidate.id === clipId);
    if (!clip) return opFailure(`unknown clip: ${plainValueText(clipId)}`);
    if (createsClipCycle(document, target.clipId ?? null, clip.id)) {
      return opFailure(`cannot place part "${clip.name}" here: it would contain itself (cycle)`);
    }
    partName = clip.name;
    placement = {
      clipId: clip.id,
      fromFrameId: document.frames[0].id,
      toFrameId: document.frames[document.frames.length - 1].id,
      phase: 0,
      repeat: 'loop',
      x: 0,
      y: 0,
      easing: 'linear',
    };
  } else if (!absent(clipId)) {
    return opFailure(
      "clipId on addLayer names the part to PLACE (kind:'clip'); to add a layer INSIDE a part pass intoClipId",
    );
  }

  const name = optionalTextParam(op, 'name');
  if (isOpFailure(name)) return name;
  const count = document.layers.length + 1;
  const layer: Layer = {
    id: newId('layer'),
    name: name ?? partName ?? (kind === 'group' ? `Group ${count}` : `Layer ${count}`),
    visible: true,
    opacity: 1,
  };
  if (kind === 'group') layer.kind = 'group';
  if (placement) {
    layer.kind = 'clip';
    layer.placement = placement;
  }
  if (parent) layer.parentId = parent.id;

  const index = parent ? indexAfterSubtree(document, parent) : document.layers.length;
  target.apply(addLayerCommand(layer, [], index));
  return { ok: true, changed: 0, layerId: layer.id };
}
