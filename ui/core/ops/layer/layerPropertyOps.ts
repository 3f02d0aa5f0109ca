import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { labelColorValues } from '../../raster/labelColors';
import { opField, type Op } from '../op';
import { opFailure, type OpFailureResult, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { jsonValueText, plainValueText } from '../../document/plainValueText';
import { booleanParam, isOpFailure, namedGroup, namedLayer, textParam } from './layerParams';

/*
 * The layer properties that are edited in place without an undo step: the
 * engine only advances the revision after the op succeeds.
 */

const minOpacity = 0.1;

/** Finds the layer, reads the value, and on success writes it into the layer. */
function editLayer<T>(
  target: OpTarget,
  op: Op,
  find: (document: Document, op: Op) => Layer | OpFailureResult,
  read: (op: Op) => T | OpFailureResult,
  write: (layer: Layer, value: T) => void,
): OpResult {
  const layer = find(target.doc, op);
  if (isOpFailure(layer)) return layer;
  const value = read(op);
  if (isOpFailure(value)) return value;
  target.willEditInPlace?.(layer, target.doc.layers);
  write(layer, value);
  return { ok: true, changed: 0 };
}

const byLayerId = (document: Document, op: Op) => namedLayer(document, op, 'layerId');
const byGroupId = (document: Document, op: Op) => namedGroup(document, op, 'groupId');

export const setLayerVisibleOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(
    target,
    op,
    byLayerId,
    (given) => booleanParam(given, 'visible'),
    (layer, visible) => (layer.visible = visible),
  );

export const setLayerLockedOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(
    target,
    op,
    byLayerId,
    (given) => booleanParam(given, 'locked'),
    (layer, locked) => (layer.locked = locked),
  );

export const setLayerAlphaLockedOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(
    target,
    op,
    byLayerId,
    (given) => booleanParam(given, 'alphaLocked'),
    (layer, alphaLocked) => (layer.alphaLocked = alphaLocked),
  );

export const setLayerCollapsedOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(
    target,
    op,
    byGroupId,
    (given) => booleanParam(given, 'collapsed'),
    (layer, collapsed) => (layer.collapsed = collapsed),
  );

export const renameLayerOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(target, op, byLayerId, (given) => textParam(given, 'name'), (layer, name) => (layer.name = name));

/** Opacity only shows on screen; it is kept within 0.1..1. */
function readOpacity(op: Op): number | OpFailureResult {
  const opacity = opField(op, 'opacity');
  if (typeof opacity !== 'number' || Number.isNaN(opacity)) {
    return opFailure(`opacity must be a number, got: ${jsonValueText(opacity)}`);
  }
  return Math.min(Math.max(opacity, minOpacity), 1);
}

export const setLayerOpacityOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(target, op, byLayerId, readOpacity, (layer, opacity) => (layer.opacity = opacity));

/** One of the fixed label colours, compared exactly; null or absent takes the label away. */
function readLabel(op: Op): string | null | OpFailureResult {
  const label = opField(op, 'label');
  if (label === undefined || label === null) return null;
  if (typeof label === 'string' && labelColorValues.includes(label)) return label;
  return opFailure(`label not in the fixed set: ${plainValueText(label)}`);
}

export const setLayerLabelOp = (target: OpTarget, op: Op): OpResult =>
  editLayer(target, op, byLayerId, readLabel, (layer, label) => {
    if (label === null) delete layer.label;
    else layer.label = label;
  });

/**
 * The ops above by name: each changes one layer's own properties and never a
 * cel, so a reader that keeps what it found per cel can keep it across them.
 */
export const layerPropertyOpNames: ReadonlySet<string> = new Set([
  'setLayerVisible',
  'setLayerLocked',
  'setLayerAlphaLocked',
  'setLayerCollapsed',
  'renameLayer',
  'setLayerOpacity',
  'setLayerLabel',
]);
