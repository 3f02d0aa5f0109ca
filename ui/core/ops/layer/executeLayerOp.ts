import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { addLayerOp } from './addLayerOp';
import { deleteLayerOp } from './deleteLayerOp';
import { duplicateLayerOp } from './duplicateLayerOp';
import { groupLayersOp } from './groupLayersOp';
import {
  renameLayerOp,
  setLayerAlphaLockedOp,
  setLayerCollapsedOp,
  setLayerLabelOp,
  setLayerLockedOp,
  setLayerOpacityOp,
  setLayerVisibleOp,
} from './layerPropertyOps';
import { mergeLayersOp } from './mergeLayersOp';
import { moveLayerOp } from './moveLayerOp';
import { setLayerClippedOp } from './setLayerClippedOp';
import { setLayerOutlineOp } from './setLayerOutlineOp';
import { ungroupLayersOp } from './ungroupLayersOp';

type LayerOp = (target: OpTarget, op: Op) => OpResult;

const layerOps: ReadonlyMap<string, LayerOp> = new Map<string, LayerOp>([
  ['addLayer', addLayerOp],
  ['duplicateLayer', duplicateLayerOp],
  ['deleteLayer', deleteLayerOp],
  ['moveLayer', moveLayerOp],
  ['setLayerVisible', setLayerVisibleOp],
  ['setLayerLocked', setLayerLockedOp],
  ['setLayerAlphaLocked', setLayerAlphaLockedOp],
  ['setLayerOpacity', setLayerOpacityOp],
  ['setLayerClipped', setLayerClippedOp],
  ['setLayerOutline', setLayerOutlineOp],
  ['renameLayer', renameLayerOp],
  ['groupLayers', groupLayersOp],
  ['ungroupLayers', ungroupLayersOp],
  ['mergeLayers', mergeLayersOp],
  ['setLayerLabel', setLayerLabelOp],
  ['setLayerCollapsed', setLayerCollapsedOp],
]);

/**
 * Runs one layer op. A recorded op hands exactly one step to the target;
 * the property edits change the layer in place and hand over none.
 */
export function executeLayerOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(layerOps, target, op);
}
