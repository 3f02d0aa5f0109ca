import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { findLayer } from '../../document/layerTree';
import { opField, type Op } from '../op';
import { opFailure, type OpFailureResult } from '../opResult';
import { jsonValueText, plainValueText } from '../../document/plainValueText';

/*
 * The typed reads of the layer ops. Each gives the value or the failure that
 * refuses it, so that a value of the wrong type is never stored.
 */

export function isOpFailure(value: unknown): value is OpFailureResult {
  return typeof value === 'object' && value !== null && (value as { ok?: unknown }).ok === false;
}

/** The layer the op names under the key. */
export function namedLayer(document: Document, op: Op, key: string): Layer | OpFailureResult {
  const id = opField(op, key);
  const layer = typeof id === 'string' ? findLayer(document, id) : undefined;
  return layer ?? opFailure(`unknown layer: ${plainValueText(id)}`);
}

/** The named layer, which must be a group. */
export function namedGroup(document: Document, op: Op, key: string): Layer | OpFailureResult {
  const layer = namedLayer(document, op, key);
  if (isOpFailure(layer) || layer.kind === 'group') return layer;
  return opFailure(`not a group: ${layer.id}`);
}

export function booleanParam(op: Op, key: string): boolean | OpFailureResult {
  const value = opField(op, key);
  return typeof value === 'boolean' ? value : opFailure(`${key} must be true or false, got: ${jsonValueText(value)}`);
}

export function textParam(op: Op, key: string): string | OpFailureResult {
  const value = opField(op, key);
  return typeof value === 'string' ? value : opFailure(`${key} must be a string, got: ${jsonValueText(value)}`);
}

/** A text that may be left out (absent or null), so that a default applies. */
export function optionalTextParam(op: Op, key: string): string | undefined | OpFailureResult {
  const value = opField(op, key);
  return value === undefined || value === null ? undefined : textParam(op, key);
}

/** The list of layer ids; its entries are checked by each op in its own terms. */
export function idListParam(op: Op, key: string): readonly unknown[] | OpFailureResult {
  const value = opField(op, key);
  return Array.isArray(value) ? value : opFailure(`${key} must be a list of layer ids, got: ${jsonValueText(value)}`);
}
