import { replaceCelsCommand } from '../../document/celCommands';
import { compositeCommand } from '../../document/compositeCommand';
import type { Cel } from '../../document/document';
import { fnv1aPixels, samePixels } from '../../document/fnv1aPixels';
import { frameIdsBetween } from '../../document/frameRange';
import { effectiveLocked } from '../../document/layerTree';
import { newId } from '../../document/recordId';
import { setLayersCommand } from '../../document/snapshotCommands';
import { renderPlacementPixels } from '../../raster/renderPlacements';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { findPlacementLayer } from './findPlacementLayer';

/**
 * Turns a placement into a plain image layer holding what it showed on each
 * frame of its band; frames that show the same picture share one image.
 */
export function bakePlacementOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const found = findPlacementLayer(document, opField(op, 'layerId'));
  if (typeof found === 'string') return opFailure(found);
  const { layer, placement } = found;
  if (effectiveLocked(document, layer)) return opFailure(`layer is locked: ${layer.name}`);

  const images = new Map<number, { imageId: string; pixels: Uint8Array }>();
  const cels: Cel[] = [];
  for (const frameId of frameIdsBetween(placement, document.frames)) {
    const pixels = renderPlacementPixels(document, layer.id, frameId);
    if (!pixels || !pixels.some((value) => value !== 0)) continue;
    const hash = fnv1aPixels(pixels);
    let image = images.get(hash);
    if (!image || !samePixels(image.pixels, pixels)) {
      image = { imageId: newId('image'), pixels };
      images.set(hash, image);
    }
    cels.push({ layerId: layer.id, frameId, ...image });
  }

  const { kind: _kind, placement: _placement, ...baked } = layer;
  const after = document.layers.map((candidate) => (candidate === layer ? baked : candidate));
  target.apply(
    compositeCommand(
      [setLayersCommand(document.layers, after, 'bakePlacement'), replaceCelsCommand([], cels, 'bakePlacement')],
      'bakePlacement',
    ),
  );
  return { ok: true, changed: cels.length, layerId: layer.id };
}
