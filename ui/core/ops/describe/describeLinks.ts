import { getCel } from '../../document/cel';
import type { Document } from '../../document/document';

/** Two or more frames whose cels on one layer share one image. */
export interface LinkGroup {
  layerId: string;
  frameIds: string[];
}

/**
 * The linked cels, layer by layer in layer order; on a layer the groups come
 * by their first frame and list their frames in frame order. Cels of frames
 * that do not exist are not counted.
 */
export function describeLinks(document: Pick<Document, 'layers' | 'frames' | 'cels'>): LinkGroup[] {
  const groups: LinkGroup[] = [];
  for (const layer of document.layers) {
    const framesByImage = new Map<string, string[]>();
    for (const frame of document.frames) {
      const imageId = getCel(document, layer.id, frame.id)?.imageId;
      if (imageId === undefined) continue;
      const frameIds = framesByImage.get(imageId);
      if (frameIds) frameIds.push(frame.id);
      else framesByImage.set(imageId, [frame.id]);
    }
    for (const frameIds of framesByImage.values()) {
      if (frameIds.length >= 2) groups.push({ layerId: layer.id, frameIds });
    }
  }
  return groups;
}
