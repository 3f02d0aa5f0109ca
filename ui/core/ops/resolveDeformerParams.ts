import type { DeformerParams } from '../document/deformer';
import type { Document } from '../document/document';
import { jsonValueText, plainValueText } from '../document/plainValueText';
import { validateDeformerParams } from '../raster/validateDeformerParams';
import { deformerParamsDepthRefusal } from './deformerParamsDepth';

/**
 * The warp an op asks for: a saved deformer's parameters as stored, or
 * parameters given inline once they hold; else the message refusing them.
 */
export function resolveDeformerParams(
  document: Pick<Document, 'deformers'>,
  deformerId: unknown,
  params: unknown,
): DeformerParams | string {
  if (deformerId !== undefined && deformerId !== null && typeof deformerId !== 'string') {
    return `deformerId must be a string: ${jsonValueText(deformerId)}`;
  }
  const hasId = typeof deformerId === 'string' && deformerId !== '';
  const hasParams = params !== undefined && params !== null;
  if (hasId && hasParams) return 'provide either deformerId or params, not both';
  if (hasId) {
    const saved = document.deformers.find((deformer) => deformer.id === deformerId);
    return saved ? saved.params : `unknown deformer: ${plainValueText(deformerId)}`;
  }
  if (hasParams) return validateDeformerParams(params) ?? deformerParamsDepthRefusal(params) ?? (params as DeformerParams);
  return 'need deformerId or params';
}
