import type { Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import type { Layer } from '../../document/layer';
import { setLayersCommand } from '../../document/snapshotCommands';
import { scopeCommandToClip } from '../clipViewWriteBack';

/** The layers with their outline colours sent through the slot table; null when none changes. */
function remappedLayers(layers: readonly Layer[], map: Uint8Array): Layer[] | null {
  let changed = false;
  const after = layers.map((layer) => {
    const color = layer.outline?.color;
    if (!layer.outline || color === undefined || map[color] === undefined || map[color] === color) return layer;
    changed = true;
    return { ...layer, outline: { ...layer.outline, color: map[color] } };
  });
  return changed ? after : null;
}

/**
 * The steps that keep layer outlines, of the root and of every part, on the
 * colour they drew before slots were renumbered. An outline whose slot was
 * cleared away ends on slot 0, which the compositor skips.
 */
export function remapLayerOutlines(document: Pick<Document, 'layers' | 'clips'>, map: Uint8Array): HistoryCommand[] {
  const commands: HistoryCommand[] = [];
  const root = remappedLayers(document.layers, map);
  if (root) commands.push(setLayersCommand(document.layers, root, 'remapOutlines'));
  for (const clip of document.clips) {
    const inPart = remappedLayers(clip.layers, map);
    if (inPart) commands.push(scopeCommandToClip(clip.id, setLayersCommand(clip.layers, inPart, 'remapOutlines')));
  }
  return commands;
}
