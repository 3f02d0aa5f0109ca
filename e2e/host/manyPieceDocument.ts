import { celKey, createCel } from '../../ui/core/document/cel';
import { createDocument } from '../../ui/core/document/createDocument';
import { newId } from '../../ui/core/document/recordId';
import { writeDocumentFile } from './writeDocumentFile';

/** A document whose file takes several of the pieces a file crosses in: 512² cels of noise. */
export function writeManyPieceDocument(path: string): void {
  const side = 512;
  const document = createDocument(side, side);
  document.palette.colors = Array.from({ length: 256 }, (_, i) => (i === 0 ? 0 : ((i * 2654435761) | 0xff) >>> 0));
  document.frames = Array.from({ length: 12 }, () => ({ id: newId('frame'), durationMs: 100 }));
  document.layers = [];
  document.cels.clear();
  let seed = 1;
  for (let k = 0; k < 4; k++) {
    const layerId = newId('layer');
    document.layers.push({ id: layerId, name: `Layer ${k + 1}`, visible: true, opacity: 1 });
    for (const frame of document.frames) {
      const pixels = new Uint8Array(side * side);
      for (let i = 0; i < pixels.length; i++) pixels[i] = (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24;
      document.cels.set(celKey(layerId, frame.id), createCel(layerId, frame.id, pixels));
    }
  }
  writeDocumentFile(path, document);
}
