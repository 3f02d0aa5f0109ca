import type { Document } from '../../document/document';
import { plainValueText } from '../../document/plainValueText';

/** Where the terrain sits in the document's terrain list, or the message that it is not there. */
export function terrainIndex(document: Pick<Document, 'terrains'>, terrainId: unknown): number | string {
  const index = document.terrains.findIndex((terrain) => terrain.id === terrainId);
  return index >= 0 ? index : `unknown terrain: ${plainValueText(terrainId)}`;
}
