import type { Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { scopeCommandToClip } from '../clipViewWriteBack';
import { pixelDiffCommand } from '../pixelDiffCommand';
import { documentImages } from './documentImages';

/** The pixel steps of a slot remap and how many bytes they rewrite. */
export interface ImageRemap {
  commands: HistoryCommand[];
  changed: number;
}

/**
 * The steps that send every byte of every image of the document through the
 * slot table. Each buffer is rewritten once, through the first cel that shows
 * it, so linked cels follow together; a part's steps act inside that part.
 * Each step holds the old and new byte of every pixel it changes, so undoing
 * puts back exactly what was there.
 */
export function remapDocumentImages(document: Pick<Document, 'cels' | 'clips'>, map: Uint8Array): ImageRemap {
  const commands: HistoryCommand[] = [];
  let changed = 0;
  for (const image of documentImages(document)) {
    const after = image.pixels.map((slot) => map[slot] ?? slot);
    const diff = pixelDiffCommand(image.layerId, image.frameId, image.pixels, after);
    if (!diff) continue;
    commands.push(image.clipId === undefined ? diff.command : scopeCommandToClip(image.clipId, diff.command));
    changed += diff.count;
  }
  return { commands, changed };
}
