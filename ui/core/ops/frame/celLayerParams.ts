import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { isOpFailure, namedLayer } from '../layer/layerParams';
import type { Op } from '../op';
import { opFailure, type OpFailureResult } from '../opResult';

/** The layer whose cels the op takes: it must exist and hold cels, so it may not be a group. */
export function celLayer(document: Document, op: Op, key: string): Layer | OpFailureResult {
  const layer = namedLayer(document, op, key);
  if (isOpFailure(layer) || layer.kind !== 'group') return layer;
  return opFailure(`a group holds no cels: ${layer.name}`);
}
