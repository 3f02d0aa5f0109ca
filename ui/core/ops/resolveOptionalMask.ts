import type { Document } from '../document/document';
import type { SelectionMask } from '../document/savedSelection';
import { resolveMaskSpec } from '../raster/maskDefinition';

/**
 * The pixels an op is limited to: undefined when it names no mask (the whole
 * cel), else the canvas mask or the message that refuses the mask.
 */
export function resolveOptionalMask(
  mask: unknown,
  width: number,
  height: number,
  document: Pick<Document, 'selections'>,
): SelectionMask | string | undefined {
  if (mask === undefined) return undefined;
  const resolved = resolveMaskSpec(mask, width, height, document);
  return resolved.ok ? resolved.mask : resolved.error;
}
