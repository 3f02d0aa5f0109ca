import { heldPixelBytes } from '../core/document/heldPixelBytes';
import type { BridgeContext } from '../editor/bridgeContext';
import { resolveTarget } from './resolveTarget';

type Params = Readonly<Record<string, unknown>>;

function asParams(value: unknown): Params {
  return typeof value === 'object' && value !== null ? (value as Params) : {};
}

/** The document a request saves, by its `documentId` (none: the active one); undefined when it saves nothing. */
function savedDocumentId(method: unknown, params: Params): { documentId: unknown } | undefined {
  if (method === 'saveDocument') return { documentId: params.documentId };
  if (method === 'callTool' && params.name === 'ulo_save_document') return { documentId: asParams(params.args).documentId };
  return undefined;
}

/**
 * The bytes of document a request's work goes through, so that the host waits for a large save as
 * long as writing it takes: a save writes the whole document, whose pixels are the bulk of the file.
 * Zero for every other request, and for a save the request itself will refuse.
 */
export function requestWorkBytes(context: BridgeContext, method: unknown, params: unknown): number {
  const saved = savedDocumentId(method, asParams(params));
  if (!saved) return 0;
  try {
    return heldPixelBytes(resolveTarget(context, saved.documentId).editor.doc.cels.values());
  } catch {
    return 0;
  }
}
