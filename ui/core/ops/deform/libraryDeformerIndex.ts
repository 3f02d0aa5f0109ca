import type { Document } from '../../document/document';
import { plainValueText } from '../../document/plainValueText';

/** Where the deformer sits in the document's library, or the message that it is not there. */
export function libraryDeformerIndex(document: Pick<Document, 'deformers'>, deformerId: unknown): number | string {
  const index = document.deformers.findIndex((deformer) => deformer.id === deformerId);
  return index >= 0 ? index : `unknown deformer: ${plainValueText(deformerId)}`;
}
