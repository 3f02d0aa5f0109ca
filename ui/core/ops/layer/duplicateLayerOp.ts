import { getCel } from '../../document/cel';
import { cloneLayers } from '../../document/cloneDocument';
import type { Cel } from '../../document/document';
import { addLayersCommand } from '../../document/layerCommands';
import { newId } from '../../document/recordId';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { indexAfterSubtree } from './layerInsertIndex';
import { isOpFailure, namedLayer, optionalTextParam } from './layerParams';
import { layerSubtree } from './layerSubtree';

/**
 * Copies the layer with its subtree and cels directly above it. Each source
 * image gets one new image shared by the copy's cels that came from it, so
 * links inside the copy survive and the copy never shares pixels with the source.
 */
export function duplicateLayerOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const source = namedLayer(document, op, 'layerId');
  if (isOpFailure(source)) return source;
  const name = optionalTextParam(op, 'name');
  if (isOpFailure(name)) return name;

  const subtree = layerSubtree(document, source);
  const copyIds = new Map(subtree.map((layer) => [layer.id, newId('layer')]));
  const copies = cloneLayers(subtree).map((copy) => {
    copy.id = copyIds.get(copy.id)!;
    if (copy.parentId !== undefined && copyIds.has(copy.parentId)) copy.parentId = copyIds.get(copy.parentId);
    return copy;
  });
  copies[0].name = name ?? `${source.name} copy`;

  const images = new Map<string, { imageId: string; pixels: Uint8Array }>();
  const cels: Cel[] = [];
  for (const layer of subtree) {
    if (layer.kind === 'group') continue;
    for (const frame of document.frames) {
      const cel = getCel(document, layer.id, frame.id);
      if (!cel) continue;
      let image = images.get(cel.imageId);
      if (!image) {
        image = { imageId: newId('image'), pixels: cel.pixels.slice() };
        images.set(cel.imageId, image);
      }
      cels.push({ layerId: copyIds.get(layer.id)!, frameId: frame.id, ...image });
    }
  }

  target.apply(addLayersCommand(copies, cels, indexAfterSubtree(document, source)));
  return { ok: true, changed: 0, layerId: copies[0].id };
}
