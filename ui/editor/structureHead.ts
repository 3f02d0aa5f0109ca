import type { Document } from '../core/document/document';
import { findLayer } from '../core/document/layerTree';
import { hasFrameLayerOrders } from '../core/document/frameLayerOrder';

/**
 * A text that changes whenever something other than cel pixels, colours and
 * the layers' own properties changes how the document's frames look: the
 * parts (by their fingerprint) and, where part layers place them, the frame
 * list; the solo layer while it exists; the frames' layer orders; the tile
 * mode.
 */
export function structureHead(document: Document, soloLayerId: string | null, partsFingerprint: string): string {
  const pieces: string[] = [];
  if (document.clips.length > 0) {
    pieces.push(`parts ${partsFingerprint}`);
    if (document.layers.some((layer) => layer.kind === 'clip')) {
      pieces.push(`frames ${JSON.stringify(document.frames.map((frame) => frame.id))}`);
    }
  }
  if (soloLayerId !== null && findLayer(document, soloLayerId)) pieces.push(`solo ${JSON.stringify(soloLayerId)}`);
  if (hasFrameLayerOrders(document)) {
    pieces.push(`orders ${JSON.stringify(document.frames.map((frame) => frame.layerOrder ?? []))}`);
  }
  if (document.tile) pieces.push(`tile ${document.tile}`);
  return pieces.join('\n');
}

