import { createCel } from '../../document/cel';
import { compositeCommand } from '../../document/compositeCommand';
import { syncFrameLayerOrdersCommand } from '../../document/frameLayerOrderCommands';
import type { Layer } from '../../document/layer';
import { addLayerCommand } from '../../document/layerCommands';
import { newId } from '../../document/recordId';
import { renderTerrainArea } from '../../raster/renderTerrain';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { terrainIndex } from './terrainIndex';
import { terrainName } from './terrainName';

/**
 * Copies what the terrain shows on the canvas at a frame into a new layer at
 * the top of the root. Only the cells that meet the canvas are assembled; a
 * terrain whose base does not hold bakes to a layer without a cel. Frames
 * that declare their own layer order take the new layer in too.
 */
export function bakeTerrainOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const index = terrainIndex(document, opField(op, 'terrainId'));
  if (typeof index === 'string') return opFailure(index);
  const terrain = document.terrains[index];
  const givenFrameId = opField(op, 'frameId');
  const frameId = givenFrameId ?? document.frames[0]?.id;
  if (!document.frames.some((frame) => frame.id === frameId)) {
    return opFailure(`unknown frame: ${plainValueText(givenFrameId)}`);
  }
  const named = terrainName(op, terrain.name);
  if ('error' in named) return opFailure(named.error);
  const { width, height } = document;
  const assembled = renderTerrainArea(document, terrain, frameId as string, { x: 0, y: 0, width, height });
  const changed = assembled.reduce((count, index) => (index !== 0 ? count + 1 : count), 0);
  const layer: Layer = { id: newId('layer'), name: named.name, visible: true, opacity: 1 };
  const cels = changed > 0 ? [createCel(layer.id, frameId as string, assembled)] : [];
  const added = addLayerCommand(layer, cels, document.layers.length);
  target.apply(compositeCommand([added, syncFrameLayerOrdersCommand()], added.name));
  return { ok: true, changed, layerId: layer.id, terrainId: terrain.id, frameId };
}
