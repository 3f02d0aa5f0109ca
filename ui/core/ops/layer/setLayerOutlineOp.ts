import type { LayerOutline } from '../../document/layer';
import { setLayersCommand } from '../../document/snapshotCommands';
import { defaultLayerOutline, isValidLayerOutline, maxOutlineWidth, outlinePlaces, outlineShapes } from '../../raster/layerOutline';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { isOpFailure, namedLayer } from './layerParams';
import { layersWithEdit } from './layersWithEdit';

const outlineFields = ['color', 'width', 'shape', 'place'] as const;

/**
 * The given fields over the present outline (or the default one). Only the
 * outline's own fields are taken, so nothing else is ever stored on it.
 */
function mergedOutline(present: LayerOutline, given: object): Record<string, unknown> {
  const merged: Record<string, unknown> = { ...present };
  for (const field of outlineFields) if (Object.hasOwn(given, field)) merged[field] = (given as LayerOutline)[field];
  return merged;
}

function sameOutline(present: LayerOutline | null, next: LayerOutline | null): boolean {
  if (present === null || next === null) return present === next;
  return outlineFields.every((field) => present[field] === next[field]);
}

/** Sets, changes or (for null) removes the layer's outline; the present outline again records nothing. */
export function setLayerOutlineOp(target: OpTarget, op: Op): OpResult {
  const { layers, palette } = target.doc;
  const layer = namedLayer(target.doc, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const given = opField(op, 'outline');
  let outline: LayerOutline | null = null;
  if (given !== null) {
    const merged =
      given === undefined || (typeof given === 'object' && !Array.isArray(given))
        ? mergedOutline(layer.outline ?? defaultLayerOutline, given ?? {})
        : null;
    if (!isValidLayerOutline(merged, palette.colors.length)) {
      return opFailure(
        `invalid outline: color must be 1..${palette.colors.length - 1}, width 1..${maxOutlineWidth}, ` +
          `shape one of ${outlineShapes.join('|')}, place one of ${outlinePlaces.join('|')}`,
      );
    }
    outline = merged;
  }

  if (sameOutline(layer.outline ?? null, outline)) return { ok: true, changed: 0 };
  const after = layersWithEdit(layers, layer, (copy) => {
    if (outline) copy.outline = outline;
    else delete copy.outline;
  });
  target.apply(setLayersCommand(layers, after, 'setLayerOutline'));
  return { ok: true, changed: 0 };
}
