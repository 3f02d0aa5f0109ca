import { plainValueText } from '../core/document/plainValueText';
import type { BridgeContext } from '../editor/bridgeContext';
import { pngImageSize } from './pngImageSize';
import { resolveTarget } from './resolveTarget';

type Params = Readonly<Record<string, unknown>>;

const defaultReadSide = 1024;
/** Pictures larger than this on a side are refused before they are decoded: the decode alone would take gigabytes. */
export const referenceDecodeSideLimit = 16_384;
const undecodable = 'could not decode png (expect base64 PNG, no data: prefix)';

/** The reference underlay of the active document, scaled to fit `maxPx`, as the window's reader answers it. */
export function getReferenceForAgent(context: BridgeContext, params: Params): unknown {
  const target = resolveTarget(context, params.documentId);
  if (!target.active) {
    throw new Error(
      'the reference underlay is view state of the ACTIVE document — omit documentId or ask the user to focus that tab',
    );
  }
  const { maxPx } = params;
  if (maxPx !== undefined && maxPx !== null && !(Number.isInteger(maxPx) && (maxPx as number) >= 64 && (maxPx as number) <= 2048)) {
    throw new Error(`maxPx must be an integer in 64..2048, got: ${plainValueText(maxPx)}`);
  }
  const reference = context.getReference(typeof maxPx === 'number' ? maxPx : defaultReadSide);
  if (reference === null || reference === undefined) {
    throw new Error(
      'no reference underlay on the active document — ulo_describe.reference tells you when one exists; place one with ulo_set_reference, or the user can lay an image from a reference window',
    );
  }
  return reference;
}

/**
 * Places (or with png null removes) the reference underlay of the active document through the
 * window's setter. A picture whose header declares a side beyond the decode budget is refused
 * before anything decodes it.
 */
export async function setReferenceForAgent(context: BridgeContext, params: Params): Promise<unknown> {
  const { png } = params;
  if (typeof png === 'string' && png !== '') {
    const size = pngImageSize(png);
    if (!size || size.width > referenceDecodeSideLimit || size.height > referenceDecodeSideLimit) throw new Error(undecodable);
  }
  return await context.setReference(params);
}
