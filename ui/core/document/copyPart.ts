import { storeCels } from './celMapEdits';
import type { Clip } from './clip';
import type { CelMap, Frame } from './document';
import { celsUnderNewIds, freshIds, layersUnderNewIds, mappedId } from './partRecordCopies';
import { newId } from './recordId';

/**
 * A copy of the part under a new id and name that shares no record or
 * image with it: layers and frames under fresh ids (frame layer orders
 * mapped), nested placements on the new frames, links among its cels kept.
 * The export mode is the source's own and is not carried over.
 */
export function copyPart(clip: Clip, name: string): Clip {
  const layerIds = freshIds(clip.layers, 'layer');
  const frameIds = freshIds(clip.frames, 'frame');
  const frames = clip.frames.map((frame): Frame => {
    const copy: Frame = { id: mappedId(frameIds, frame.id), durationMs: frame.durationMs };
    if (frame.layerOrder) copy.layerOrder = frame.layerOrder.map((id) => mappedId(layerIds, id));
    return copy;
  });
  const cels: CelMap = new Map();
  storeCels(
    cels,
    celsUnderNewIds(clip.cels.values(), layerIds, frameIds, (pixels) => pixels.slice()),
  );
  return {
    id: newId('clip'),
    name,
    width: clip.width,
    height: clip.height,
    frames,
    layers: layersUnderNewIds(clip.layers, layerIds, frameIds),
    cels,
  };
}
