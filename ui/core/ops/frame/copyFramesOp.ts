import { getCel } from '../../document/cel';
import type { Cel, Document, Frame } from '../../document/document';
import { newId } from '../../document/recordId';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { frameIndexOf, listedFrames, positionParam } from './frameParams';
import { imageCopies } from './imageCopies';
import { recordFrameInsertion } from './recordFrameInsertion';

/**
 * Inserts copies of a block of frames at a gap. Cels linked inside the block
 * stay linked among the copies, except on a layer whose tween span takes the
 * copies in: there each copy becomes a derived frame of its own. Nothing is
 * linked to the source frames.
 */
export function copyFramesOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const block = listedFrames(document, op, 'copyFrames', true);
  if (isOpFailure(block)) return block;
  const to = positionParam(op, 'to', document.frames.length, 'copy target out of range');
  if (isOpFailure(to)) return to;
  const sources = document.frames.slice(block.low, block.high + 1);
  const frames: Frame[] = sources.map((source) => ({ id: newId('frame'), durationMs: source.durationMs }));
  const copyOf = imageCopies();
  const deriving = layersDerivingAtGap(document, to);
  const cels: Cel[] = [];
  for (const layer of document.layers) {
    if (layer.kind === 'group') continue;
    sources.forEach((source, k) => {
      const cel = getCel(document, layer.id, source.id);
      // Derived frames sharing one image would overwrite each other's steps, so each gets a copy of its own there.
      const copy = deriving.has(layer.id) ? imageCopies() : copyOf;
      if (cel) cels.push({ layerId: layer.id, frameId: frames[k].id, ...copy(cel) });
    });
  }
  const failure = recordFrameInsertion(target, frames, cels, to, 'copyFrames');
  return failure ?? { ok: true, changed: 0, frameId: frames[0].id };
}

/** The layers of the tween spans that frames inserted at the gap fall strictly inside. */
function layersDerivingAtGap(document: Pick<Document, 'frames' | 'tweens'>, gap: number): Set<string> {
  const layers = new Set<string>();
  for (const span of document.tweens) {
    const ends = [frameIndexOf(document, span.fromFrameId), frameIndexOf(document, span.toFrameId)];
    if (!ends.includes(-1) && Math.min(...ends) < gap && gap <= Math.max(...ends)) layers.add(span.layerId);
  }
  return layers;
}
